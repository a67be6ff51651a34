#pragma once

#include <cstdint>

#include "Host.h"
#include "Room.h"

namespace toval {

// A chord of two arrow keys: steps the character at once one cell along a grid diagonal, which is
// straight up, down, left or right on the stage, and turns it to face the chord's second key (37 to
// 40). The flags come in the order Up+Left, Left+Down, Up+Right, Right+Down, exactly one True. A
// step toward a cell outside the grid, without floor or with furniture changes nothing at all.
// Without a character in the Char grid no step is made, but the body of the new facing is drawn
// where it was and the furniture repaint runs for row 0, column 0.
void WalkDiagonal(Room& room, Host& host, const Boolean& UpLeft, const Boolean& LeftDown,
                  const Boolean& UpRight, const Boolean& RightDown, const std::int16_t& second);

}  // namespace toval
