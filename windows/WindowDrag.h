#pragma once

#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QWidget>

namespace toval {

// Moves a borderless window with the pointer while a mouse button is held, as if its title bar had
// been grabbed: by the window system's own move where it offers one, otherwise by following the
// pointer's moves until the button is released.
class WindowDrag {
public:
    // Starts a drag of `window` from a press at `globalPosition`.
    void Begin(QWidget& window, QPointF globalPosition);
    // Follows a move of the pointer while the button is held; false when no drag is under way.
    bool Follow(QPointF globalPosition);
    // Ends the drag at the release of the button.
    void End();

private:
    QPointer<QWidget> window_;  // set while the window follows the pointer itself
    QPoint grab_;               // the pressed point, relative to the window's top left
};

}  // namespace toval
