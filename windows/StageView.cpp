#include "StageView.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <iterator>

#include "KeyCodes.h"
#include "X11AutoRepeat.h"

namespace toval {

namespace {

// A point of the widget as a point of the stage's drawing area.
QPoint areaPoint(const QMouseEvent& event) {
    return event.position().toPoint() - QPoint(SurfaceView::Border, SurfaceView::Border);
}

}  // namespace

StageView::StageView(QWidget* parent) : SurfaceView(parent) {
    // A click on the stage takes the keyboard back from the chat line.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

void StageView::setOutlinePicture(const QImage& picture) {
    outlinePicture_ = picture;
    if (outlinePlace_) {
        update(outlineRect(*outlinePlace_));
    }
}

QRect StageView::outlineRect(QPoint place) const {
    const QRect area = rect().adjusted(Border, Border, -Border, -Border);
    return QRect(place + area.topLeft(), outlinePicture_.size()) & area;
}

void StageView::ShowOutline(std::optional<QPoint> place) {
    if (place == outlinePlace_) {
        return;
    }
    if (outlinePlace_) {
        update(outlineRect(*outlinePlace_));
    }
    outlinePlace_ = place;
    if (outlinePlace_) {
        update(outlineRect(*outlinePlace_));
    }
}

void StageView::paintEvent(QPaintEvent* event) {
    SurfaceView::paintEvent(event);
    if (outlinePlace_ && !outlinePicture_.isNull()) {
        // Over the picture of the stage, inside its drawing area, never on its border.
        QPainter painter(this);
        painter.setClipRect(outlineRect(*outlinePlace_));
        painter.drawImage(*outlinePlace_ + QPoint(Border, Border), outlinePicture_);
    }
    if (!bubbles_.empty()) {
        // Over the picture and its outline, inside the drawing area, one rectangle of the region at a
        // time: a clip of one rectangle keeps the painter to that rectangle's pixels.
        QPainter painter(this);
        painter.translate(Border, Border);
        const QRegion region = event->region().translated(-Border, -Border) & bubbleView();
        std::vector<PlacedBubble> within;
        for (const QRect& part : region) {
            within.clear();
            std::copy_if(bubbles_.begin(), bubbles_.end(), std::back_inserter(within),
                         [&](const PlacedBubble& bubble) { return bubble.covers.intersects(part); });
            if (!within.empty()) {
                painter.setClipRect(part);
                PaintBubbles(painter, within);
            }
        }
    }
}

QRect StageView::bubbleView() const {
    return rect().adjusted(0, 0, -2 * Border, -2 * Border);
}

QRegion StageView::PlaceBubbles(std::vector<PlacedBubble> bubbles) {
    QRegion changed;
    for (const QRect& area : ChangedBubbleRects(bubbles_, bubbles)) {
        changed += area.translated(Border, Border);
    }
    bubbles_ = std::move(bubbles);
    return changed;
}

void StageView::keyPressEvent(QKeyEvent* event) {
    event->accept();
    if (!settleReleaseBefore(*event)) {
        emit KeyDown(VirtualKeyCode(event->key(), event->modifiers()));
    }
}

void StageView::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
    if (event->isAutoRepeat() || settleReleaseBefore(*event)) {
        return;
    }
    const int code = VirtualKeyCode(event->key(), event->modifiers());
    AutoRepeatJudge* judge = AutoRepeatJudge::Active();
    if (!judge) {
        emit KeyUp(code);
        return;
    }
    // The press that would make this release half of a repeat may still be on its way: the release
    // waits until every event the server had sent by now has come.
    pendingRelease_ = PendingRelease{event->nativeScanCode(), event->timestamp(), code};
    judge->AfterPendingEvents(this, [this] { settleRelease(); });
}

bool StageView::pendingReleaseIsRepeat() const {
    const AutoRepeatJudge* judge = AutoRepeatJudge::Active();
    return judge && judge->IsRepeat(pendingRelease_->keycode, pendingRelease_->time);
}

void StageView::settleRelease() {
    if (!pendingRelease_) {
        return;
    }
    const bool repeat = pendingReleaseIsRepeat();
    const int code = pendingRelease_->code;
    pendingRelease_.reset();
    if (!repeat) {
        emit KeyUp(code);
    }
}

bool StageView::settleReleaseBefore(const QKeyEvent& event) {
    if (!pendingRelease_) {
        return false;
    }
    if (pendingReleaseIsRepeat()) {
        pendingRelease_.reset();
        return false;
    }
    // The release is real and goes to the room first. This key comes after it, as it would have
    // waited in the event queue while the release was handled: a key that arrives during the action
    // the release starts is dropped, as every such key is.
    QCoreApplication::postEvent(this, event.clone());
    settleRelease();
    return true;
}

void StageView::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    emit MouseMove();
    emit PointerMoved(areaPoint(*event));
}

// A press takes the focus and, with the left button, walks; it must not reach the window, where a
// press drags.
void StageView::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton) {
        emit LeftClicked(areaPoint(*event));
    }
}
void StageView::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

void StageView::leaveEvent(QEvent* event) {
    SurfaceView::leaveEvent(event);
    emit PointerLeft();
}

}  // namespace toval
