#pragma once

#include "Host.h"
#include "Room.h"

namespace toval {

// One arrow key alone: finds the character in the Char grid and, in the direction of the one flag
// that is True, walks it one cell with four animated frames, or turns it in place when that cell
// cannot be entered, or turns it toward the grid's edge. The frames are paced by a busy loop that
// adds AnimSpeed to a clock and lets window events run on every pass; the stage is refreshed once,
// at the end. IsWalking is True from the moment the character's cell is found until the walk ends.
//
// A statement that fails (a cell or table element out of bounds, a number out of range) is skipped.
// When the main window closes or "Run" builds a new room while the walk lets events run, the walk
// ends at once: it draws nothing more, and IsWalking ends False.
void WalkStraight(Room& room, Host& host, const Boolean& MoveLeft, const Boolean& MoveRight,
                  const Boolean& MoveUp, const Boolean& MoveDown);

}  // namespace toval
