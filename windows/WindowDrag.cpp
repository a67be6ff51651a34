#include "WindowDrag.h"

#include <QWindow>

namespace toval {

void WindowDrag::Begin(QWidget& window, QPointF globalPosition) {
    End();
    // The window system moves the window itself until the release, and the window sees no moves.
    if (QWindow* handle = window.windowHandle(); handle && handle->startSystemMove()) {
        return;
    }
    window_ = &window;
    grab_ = globalPosition.toPoint() - window.pos();
}

bool WindowDrag::Follow(QPointF globalPosition) {
    if (!window_) {
        return false;
    }
    window_->move(globalPosition.toPoint() - grab_);
    return true;
}

void WindowDrag::End() {
    window_ = nullptr;
}

}  // namespace toval
