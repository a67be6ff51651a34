#include "StageView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "KeyCodes.h"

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
}

void StageView::keyPressEvent(QKeyEvent* event) {
    event->accept();
    emit KeyDown(VirtualKeyCode(event->key(), event->modifiers()));
}

void StageView::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
    if (!event->isAutoRepeat()) {
        emit KeyUp(VirtualKeyCode(event->key(), event->modifiers()));
    }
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
