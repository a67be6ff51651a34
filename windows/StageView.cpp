#include "StageView.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

#include <algorithm>
#include <iterator>

#include "KeyCodes.h"
#include "ThinScrollBar.h"
#include "ViewImage.h"
#include "X11AutoRepeat.h"

namespace toval {

namespace {

// How far one notch of the wheel scrolls, in points of the desktop.
constexpr int WheelStep = 48;
// The scroll bars' thickness, over the drawing area's right and bottom edges.
constexpr int ScrollBarThickness = 8;

bool sameFrame(const ViewFrame& a, const ViewFrame& b) {
    return a.cameraX == b.cameraX && a.cameraY == b.cameraY && a.width == b.width && a.height == b.height &&
           a.zoom == b.zoom;
}

}  // namespace

StageView::StageView(QWidget* parent) : SurfaceView(parent) {
    // A click on the stage takes the keyboard back from the chat line.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    horizontal_ = new ThinScrollBar(Qt::Horizontal, this);
    vertical_ = new ThinScrollBar(Qt::Vertical, this);
    scrollCorner_ = new ThinScrollCorner(this);
    scrollCorner_->setObjectName("stageScrollCorner");
    scrollCorner_->hide();
    for (QScrollBar* bar : {horizontal_, vertical_}) {
        bar->setObjectName(bar == horizontal_ ? "stageScrollX" : "stageScrollY");
        bar->setFocusPolicy(Qt::NoFocus);
        bar->hide();
        connect(bar, &QScrollBar::valueChanged, this,
                [this] { emit CameraRequested(QPoint(horizontal_->value(), vertical_->value())); });
    }
}

void StageView::setView(const View* view) {
    view_ = view;
    shownFrame_.reset();
    update();
}

void StageView::setOverview(const QImage& overview) {
    overview_ = overview;
    if (view_ && view_->wholeRoom) {
        update();
    }
}

QRect StageView::deviceArea() const {
    // Whole screen pixels inside the border, however many a point of the widget spans.
    const double r = ratio();
    const QRect a = area();
    const int left = static_cast<int>(std::ceil(a.left() * r - 1e-9));
    const int top = static_cast<int>(std::ceil(a.top() * r - 1e-9));
    const int right = static_cast<int>(std::floor((a.right() + 1) * r + 1e-9));
    const int bottom = static_cast<int>(std::floor((a.bottom() + 1) * r + 1e-9));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QPoint StageView::WidgetToView(QPointF widget) const {
    const QPointF device = widget * ratio() - QPointF(deviceArea().topLeft());
    return QPoint(static_cast<int>(std::floor(device.x())), static_cast<int>(std::floor(device.y())));
}

QPointF StageView::PictureToWidget(QPoint picture) const {
    if (!view_) {
        return QPointF(picture + area().topLeft());
    }
    if (view_->wholeRoom) {
        // Where the overview shows the point.
        const QSize size(view_->frame.width, view_->frame.height);
        return QPointF(OverviewPoint(view_->area, size, picture) + deviceArea().topLeft()) / ratio();
    }
    const PicturePoint at = PictureToView(view_->frame, picture.x(), picture.y());
    return (QPointF(at.x, at.y) + QPointF(deviceArea().topLeft())) / ratio();
}

QPoint StageView::WidgetToPicture(QPointF widget) const {
    if (!view_) {
        return widget.toPoint() - area().topLeft();
    }
    const QPoint at = WidgetToView(widget);
    const PicturePoint picture = ViewToPicture(view_->frame, at.x(), at.y());
    return QPoint(picture.x, picture.y);
}

QRect StageView::widgetRect(const QRectF& device) const {
    const double r = ratio();
    const int left = static_cast<int>(std::floor(device.left() / r + 1e-9));
    const int top = static_cast<int>(std::floor(device.top() / r + 1e-9));
    const int right = static_cast<int>(std::ceil(device.right() / r - 1e-9));
    const int bottom = static_cast<int>(std::ceil(device.bottom() / r - 1e-9));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QRect StageView::devicePixels(const QRect& widget) const {
    const double r = ratio();
    const int left = static_cast<int>(std::floor(widget.left() * r + 1e-9));
    const int top = static_cast<int>(std::floor(widget.top() * r + 1e-9));
    const int right = static_cast<int>(std::ceil((widget.right() + 1) * r - 1e-9));
    const int bottom = static_cast<int>(std::ceil((widget.bottom() + 1) * r - 1e-9));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

void StageView::RepaintPicture(Area changed, const QRegion& also) {
    QRegion region = also;
    if (!view_) {
        if (!changed.empty()) {
            region += QRect(changed.left, changed.top, changed.width(), changed.height())
                          .translated(Border, Border);
        }
        if (!region.isEmpty()) {
            repaint(region);
        }
        return;
    }
    const ViewFrame& frame = view_->frame;
    if (!shownFrame_ || !sameFrame(*shownFrame_, frame) || shownWhole_ != view_->wholeRoom) {
        // The view moved, zoomed or took another size: everything it shows is new.
        shownFrame_ = frame;
        shownWhole_ = view_->wholeRoom;
        placeScrollBars();
        repaint();
        return;
    }
    if (!changed.empty() && !view_->wholeRoom) {
        const PicturePoint from = PictureToView(frame, changed.left, changed.top);
        const PicturePoint to = PictureToView(frame, changed.right, changed.bottom);
        const QPointF origin(deviceArea().topLeft());
        region += widgetRect(QRectF(QPointF(from.x, from.y) + origin, QPointF(to.x, to.y) + origin)) & area();
    }
    if (!region.isEmpty()) {
        repaint(region);
    }
}

void StageView::placeScrollBars() {
    if (!view_ || view_->wholeRoom) {
        horizontal_->hide();
        vertical_->hide();
        scrollCorner_->hide();
        return;
    }
    const Area shown = PictureRectOf(view_->frame);
    const Area& all = view_->area;
    const QRect a = area();
    const auto [wide, tall] = barsNeeded();
    const auto place = [&](QScrollBar* bar, bool larger, int camera, int size, int low, int high,
                           const QRect& geometry) {
        bar->setVisible(larger);
        if (larger) {
            const QSignalBlocker quiet(bar);
            bar->setRange(low, high - size);
            bar->setPageStep(size);
            bar->setSingleStep(std::max(1, size / 16));
            bar->setValue(camera);
            bar->setGeometry(geometry);
        }
    };
    place(horizontal_, wide, view_->frame.cameraX, shown.width(), all.left, all.right,
          QRect(a.left(), a.bottom() + 1 - ScrollBarThickness, a.width() - (tall ? ScrollBarThickness : 0),
                ScrollBarThickness));
    place(vertical_, tall, view_->frame.cameraY, shown.height(), all.top, all.bottom,
          QRect(a.right() + 1 - ScrollBarThickness, a.top(), ScrollBarThickness,
                a.height() - (wide ? ScrollBarThickness : 0)));
    scrollCorner_->setVisible(wide && tall);
    scrollCorner_->setGeometry(a.right() + 1 - ScrollBarThickness, a.bottom() + 1 - ScrollBarThickness,
                               ScrollBarThickness, ScrollBarThickness);
}

void StageView::resizeEvent(QResizeEvent* event) {
    SurfaceView::resizeEvent(event);
    placeScrollBars();
}

void StageView::setOutlinePicture(const QImage& picture) {
    outlinePicture_ = picture;
    if (outlinePlace_) {
        update(outlineRect(*outlinePlace_));
    }
}

QRect StageView::outlineRect(QPoint place) const {
    const QPointF from = PictureToWidget(place);
    const QPointF to = PictureToWidget(place + QPoint(outlinePicture_.width(), outlinePicture_.height()));
    const double r = ratio();
    return widgetRect(QRectF(from * r, to * r)) & area();
}

void StageView::ShowGhost(std::optional<QPoint> place, const QImage& picture) {
    if (place == ghostPlace_ && picture == ghostPicture_) {
        return;
    }
    ghostPlace_ = place;
    ghostPicture_ = place ? picture : QImage();
    update();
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
    if (!view_) {
        SurfaceView::paintEvent(event);
        QPainter painter(this);
        const std::optional<QPoint> place = ghostPlace_ ? ghostPlace_ : outlinePlace_;
        const QImage& picture = ghostPlace_ ? ghostPicture_ : outlinePicture_;
        if (place && !picture.isNull()) {
            // Over the picture of the stage, inside its drawing area, never on its border.
            painter.save();
            painter.setClipRect(area());
            painter.drawImage(*place + QPoint(Border, Border), picture);
            painter.restore();
        }
        paintBubbles(painter, event->region());
        return;
    }
    if (ratio() != paintedRatio_) {
        paintedRatio_ = ratio();
        emit RatioChanged();
    }
    QPainter painter(this);
    // Under a standing bubble's opaque inside the picture never shows: it is painted around it.
    QRegion under = event->region();
    for (const PlacedBubble& bubble : bubbles_) {
        const QRect inside = OpaqueInside(bubble);
        if (!inside.isEmpty()) {
            under -= inside.translated(Border, Border);
        }
    }
    paintView(painter, under);
    paintBorder(painter);
    paintBubbles(painter, event->region());
}

void StageView::paintView(QPainter& painter, const QRegion& region) {
    painter.save();
    // Screen pixels from here on: a room pixel is a block of whole ones.
    const double r = ratio();
    painter.scale(1 / r, 1 / r);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect device = deviceArea();
    const QRect drawingArea = devicePixels(area());
    const ViewFrame& frame = view_->frame;
    const ViewScale scale{frame.cameraX, frame.cameraY, frame.zoom.num, frame.zoom.den};
    const Surface* stage = surface();
    QRect picture;  // what the room's picture covers; black elsewhere
    if (view_->wholeRoom) {
        picture = QRect(device.topLeft(), overview_.size()) & device;
    } else if (stage) {
        picture = ViewPictureRect(device, *stage, scale);
    }
    // One rectangle of the region at a time: under a clip of several rectangles (the character's place
    // and the bubbles' old and new places) the painter would visit every pixel of the view.
    for (const QRect& part : region) {
        const QRect pixels = devicePixels(part) & drawingArea;
        if (pixels.isEmpty()) {
            continue;
        }
        if (!picture.contains(pixels)) {
            for (const QRect& outside : QRegion(pixels) - picture) {
                painter.fillRect(outside, Qt::black);
            }
        }
        const QRect inside = pixels & device;
        if (inside.isEmpty()) {
            continue;
        }
        if (view_->wholeRoom) {
            painter.setClipRect(inside);
            painter.drawImage(device.topLeft(), overview_);
            continue;
        }
        if (stage) {
            // At one screen pixel a room pixel only the part's pixels are copied, with no clip to set.
            if (frame.zoom.num != frame.zoom.den) {
                painter.setClipRect(inside);
            }
            PaintView(painter, device, *stage, scale, inside);
        }
        const std::optional<QPoint> place = ghostPlace_ ? ghostPlace_ : outlinePlace_;
        const QImage& overlay = ghostPlace_ ? ghostPicture_ : outlinePicture_;
        if (place && !overlay.isNull()) {
            // Over the picture of the stage, at its zoom, inside its drawing area.
            const PicturePoint at = PictureToView(frame, place->x(), place->y());
            const PicturePoint end =
                PictureToView(frame, place->x() + overlay.width(), place->y() + overlay.height());
            const QRect target(QPoint(at.x, at.y) + device.topLeft(),
                               QPoint(end.x - 1, end.y - 1) + device.topLeft());
            if (target.intersects(inside)) {
                painter.setClipRect(inside);
                painter.setRenderHint(QPainter::SmoothPixmapTransform, frame.zoom.num < frame.zoom.den);
                painter.drawImage(target, overlay);
                painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
            }
        }
    }
    painter.restore();
}

void StageView::paintBubbles(QPainter& painter, const QRegion& region) {
    if (bubbles_.empty()) {
        return;
    }
    // Over the picture and its outline, each bubble that meets the region once: the paint event's own
    // clip keeps it to the region, and a bubble lies inside the drawing area.
    std::vector<PlacedBubble> within;
    const QRegion inView = region.translated(-Border, -Border);
    std::copy_if(bubbles_.begin(), bubbles_.end(), std::back_inserter(within),
                 [&](const PlacedBubble& bubble) { return inView.intersects(bubble.covers); });
    if (within.empty()) {
        return;
    }
    painter.save();
    painter.setClipping(false);
    painter.translate(Border, Border);
    PaintBubbles(painter, within);
    painter.restore();
}

std::pair<bool, bool> StageView::barsNeeded() const {
    if (!view_ || view_->wholeRoom) {
        return {false, false};
    }
    const Area shown = PictureRectOf(view_->frame);
    return {view_->area.width() > shown.width(), view_->area.height() > shown.height()};
}

QRect StageView::bubbleView() const {
    // A bubble is never hidden under a scroll bar: the bars the view needs now, even before a zoom or
    // a resize has shown or hidden them.
    QRect view = area().translated(-Border, -Border);
    const auto [wide, tall] = barsNeeded();
    if (tall) {
        view.setRight(view.right() - ScrollBarThickness);
    }
    if (wide) {
        view.setBottom(view.bottom() - ScrollBarThickness);
    }
    return view;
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
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        // Space held turns a left drag into a pan; the key still reaches the room as ever.
        spaceHeld_ = true;
    }
    if (!settleReleaseBefore(*event)) {
        emit KeyDown(VirtualKeyCode(event->key(), event->modifiers()));
    }
}

void StageView::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        spaceHeld_ = false;
    }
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
    if (panFrom_) {
        // The picture goes with the pointer, in whole screen pixels; what is left waits for the next move.
        panRest_ += (*panFrom_ - event->position()) * ratio();
        panFrom_ = event->position();
        const QPoint whole(static_cast<int>(panRest_.x()), static_cast<int>(panRest_.y()));
        panRest_ -= QPointF(whole);
        if (!whole.isNull()) {
            emit PanRequested(whole);
        }
        return;
    }
    emit MouseMove();
    emit PointerMoved(WidgetToView(event->position()));
}

// A press takes the focus and, with the left button, walks; with the middle button, or the left
// with Space held, it starts a pan. It must not reach the window, where a press drags.
void StageView::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (view_ && (event->button() == Qt::MiddleButton || (event->button() == Qt::LeftButton && spaceHeld_))) {
        panFrom_ = event->position();
        panRest_ = QPointF();
        setCursor(Qt::ClosedHandCursor);
        return;
    }
    if (event->button() == Qt::LeftButton && !panFrom_) {
        emit LeftClicked(WidgetToView(event->position()));
    }
}
void StageView::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (panFrom_ && (event->buttons() & (Qt::LeftButton | Qt::MiddleButton)) == Qt::NoButton) {
        panFrom_.reset();
        unsetCursor();
    }
}

void StageView::wheelEvent(QWheelEvent* event) {
    event->accept();
    if (!view_) {
        return;
    }
    const QPoint delta = event->angleDelta();
    if (event->modifiers() & Qt::ControlModifier) {
        const int notches = (delta.y() != 0 ? delta.y() : delta.x()) / 120;
        if (notches != 0) {
            emit ZoomRequested(notches, WidgetToView(event->position()));
        }
        return;
    }
    // Shift turns the wheel sideways, where the window system has not already done so.
    QPointF by(-delta.x(), -delta.y());
    if ((event->modifiers() & Qt::ShiftModifier) && delta.x() == 0) {
        by = QPointF(-delta.y(), 0);
    }
    const QPointF device = by / 120.0 * WheelStep * ratio();
    const QPoint whole(static_cast<int>(device.x()), static_cast<int>(device.y()));
    if (!whole.isNull()) {
        emit PanRequested(whole);
    }
}

void StageView::leaveEvent(QEvent* event) {
    SurfaceView::leaveEvent(event);
    emit PointerLeft();
}

}  // namespace toval
