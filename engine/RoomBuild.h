#pragma once

#include "Host.h"
#include "Room.h"

namespace toval {

// Draws the loaded room on the stage and shows the main window: the floor, the walls, the furniture,
// then the snapshot PicRealBck of the room without the character, then the character, and the
// furniture once more over it. The stage is not cleared first: whatever the new room does not cover
// stays, on the stage and in the snapshot.
void BuildRoom(Room& room, Host& host);

// Draws the character, facing right, on every cell of the Char grid that holds "O" and keeps the
// position and size of the last one in row-major order in CharX, CharY, CharWidth, CharHeight, with
// Facing right. A grid without "O" draws nothing and leaves the character's state as it was.
void PlaceCharacter(Room& room, Host& host);

}  // namespace toval
