#pragma once

#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QWidget>

namespace toval {

// Moves a borderless window with the pointer while a mouse button is held, as if its title bar had
// been grabbed, once the pointer has moved a little from where it was pressed (so that a click or a
// double click moves nothing): by the window system's own move where it offers one, otherwise by
// following the pointer's moves until the button is released.
class WindowDrag {
public:
    // A press at `globalPosition` that may start a drag of `window`.
    void Begin(QWidget& window, QPointF globalPosition);
    // Follows a move of the pointer while the button is held; false when no drag is under way.
    bool Follow(QPointF globalPosition);
    // Ends the drag at the release of the button.
    void End();

private:
    QPointer<QWidget> window_;  // set from the press while the window may follow the pointer itself
    QPoint press_;              // where the button went down, on the desktop
    bool moving_ = false;       // the pointer has moved far enough to move the window
    QPoint grab_;               // the pressed point, relative to the window's top left
};

}  // namespace toval
