#include "WindowResize.h"

#include <QGuiApplication>
#include <QWindow>
#include <algorithm>

namespace toval {

Qt::Edges WindowResize::EdgesAt(QPoint at, QSize size) {
    const auto near = [](int distance, int grip) { return distance >= 0 && distance < grip; };
    Qt::Edges edges;
    const bool left = near(at.x(), Grip);
    const bool right = near(size.width() - 1 - at.x(), Grip);
    const bool top = near(at.y(), Grip);
    const bool bottom = near(size.height() - 1 - at.y(), Grip);
    if (!left && !right && !top && !bottom) {
        return edges;
    }
    // Near a corner, along either edge, the press takes both edges of the corner.
    edges.setFlag(Qt::LeftEdge, left || ((top || bottom) && near(at.x(), CornerGrip)));
    edges.setFlag(Qt::RightEdge, right || ((top || bottom) && near(size.width() - 1 - at.x(), CornerGrip)));
    edges.setFlag(Qt::TopEdge, top || ((left || right) && near(at.y(), CornerGrip)));
    edges.setFlag(Qt::BottomEdge,
                  bottom || ((left || right) && near(size.height() - 1 - at.y(), CornerGrip)));
    return edges;
}

Qt::CursorShape WindowResize::CursorFor(Qt::Edges edges) {
    const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
    const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
    if (horizontal && vertical) {
        // Top left and bottom right lie on a line that falls from left to right.
        const bool falling = edges.testFlag(Qt::LeftEdge) == edges.testFlag(Qt::TopEdge);
        return falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    }
    if (horizontal) {
        return Qt::SizeHorCursor;
    }
    return vertical ? Qt::SizeVerCursor : Qt::ArrowCursor;
}

void WindowResize::Begin(QWidget& window, Qt::Edges edges, QPointF globalPosition) {
    End();
    // Where a window may not place itself (Wayland), the window system resizes it until the release.
    // Elsewhere the window follows the pointer itself: the press holds the pointer for it, and an X
    // window manager asked to resize from a press (_NET_WM_MOVERESIZE) may take its start from an
    // older place of the pointer.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        if (QWindow* handle = window.windowHandle(); handle && handle->startSystemResize(edges)) {
            return;
        }
    }
    window_ = &window;
    edges_ = edges;
    press_ = globalPosition.toPoint();
    start_ = window.geometry();
}

bool WindowResize::Follow(QPointF globalPosition) {
    if (!window_) {
        return false;
    }
    const QPoint by = globalPosition.toPoint() - press_;
    const QSize least = window_->minimumSize();
    QRect r = start_;
    // An edge follows the pointer until the window reaches its minimum size, where it stops.
    if (edges_ & Qt::LeftEdge) {
        r.setLeft(std::min(start_.left() + by.x(), start_.right() + 1 - least.width()));
    }
    if (edges_ & Qt::RightEdge) {
        r.setRight(std::max(start_.right() + by.x(), start_.left() + least.width() - 1));
    }
    if (edges_ & Qt::TopEdge) {
        r.setTop(std::min(start_.top() + by.y(), start_.bottom() + 1 - least.height()));
    }
    if (edges_ & Qt::BottomEdge) {
        r.setBottom(std::max(start_.bottom() + by.y(), start_.top() + least.height() - 1));
    }
    window_->setGeometry(r);
    return true;
}

void WindowResize::End() {
    window_ = nullptr;
}

}  // namespace toval
