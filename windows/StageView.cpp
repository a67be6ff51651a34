#include "StageView.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "KeyCodes.h"

namespace toval {

StageView::StageView(QWidget* parent) : SurfaceView(parent) {
    // A click on the stage takes the keyboard back from the chat line.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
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
}

// A press only takes the focus; it must not reach the window, where a press drags.
void StageView::mousePressEvent(QMouseEvent* event) {
    event->accept();
}
void StageView::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

}  // namespace toval
