#include "WindowDrag.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QWindow>

namespace toval {

void WindowDrag::Begin(QWidget& window, QPointF globalPosition) {
    End();
    window_ = &window;
    press_ = globalPosition.toPoint();
}

bool WindowDrag::Follow(QPointF globalPosition) {
    if (!window_) {
        return false;
    }
    if (QGuiApplication::mouseButtons() == Qt::NoButton) {
        End();  // the release went elsewhere
        return false;
    }
    const QPoint at = globalPosition.toPoint();
    if (!moving_) {
        // A press that stays put is a click (or half a double click), and moves nothing.
        if ((at - press_).manhattanLength() < QGuiApplication::styleHints()->startDragDistance()) {
            return true;
        }
        moving_ = true;
        // The window system moves the window itself until the release, and the window sees no moves.
        if (QWindow* handle = window_->windowHandle(); handle && handle->startSystemMove()) {
            window_ = nullptr;
            return true;
        }
        grab_ = press_ - window_->pos();
    }
    window_->move(at - grab_);
    return true;
}

void WindowDrag::End() {
    window_ = nullptr;
    moving_ = false;
}

}  // namespace toval
