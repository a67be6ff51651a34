#pragma once

#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QWidget>

namespace toval {

// Resizes a borderless window from its own edges and corners while a mouse button is held, following
// the pointer's moves until the button is released (on Wayland, where a window cannot place itself,
// by the window system's own resize), never below the window's minimum size.
class WindowResize {
public:
    // How near the window's edge a press takes that edge, and how near a corner takes the corner.
    static constexpr int Grip = 4;
    static constexpr int CornerGrip = 16;

    // The edges a press at `at` (a point of a window of `size`) takes hold of; none away from them.
    static Qt::Edges EdgesAt(QPoint at, QSize size);
    // The pointer's shape over those edges.
    static Qt::CursorShape CursorFor(Qt::Edges edges);

    // Starts a resize of `window` by `edges` from a press at `globalPosition`.
    void Begin(QWidget& window, Qt::Edges edges, QPointF globalPosition);
    // Follows a move of the pointer while the button is held; false when no resize is under way.
    bool Follow(QPointF globalPosition);
    // Ends the resize at the release of the button.
    void End();

private:
    QPointer<QWidget> window_;  // set while the window follows the pointer itself
    Qt::Edges edges_;
    QPoint press_;  // where the pointer was pressed, on the desktop
    QRect start_;   // the window's geometry then
};

}  // namespace toval
