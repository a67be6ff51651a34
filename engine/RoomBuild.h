#pragma once

#include "Host.h"
#include "Projection.h"
#include "Room.h"

namespace toval {

// Draws the loaded room on a black stage and shows the main window: the floor, the walls, the
// furniture, then the snapshot PicRealBck of the room without the character, then the character. The
// title shows the window's own text until the character's first action.
void BuildRoom(Room& room, Host& host);

// Draws the character, facing right, on every cell of the Char grid that holds "O", each covered by
// the furniture that stands in front of its cell, and keeps the position and size of the last one in
// row-major order in CharX, CharY, CharWidth, CharHeight, with Facing right. A grid without "O" draws
// nothing and leaves the character's state as it was.
void PlaceCharacter(Room& room, Host& host);

// Where the body facing right stands against its cell's tile, as PlaceCharacter puts it: its top left
// less the tile's. The feet stand 19 pixels below the top of the cell's tile surface, 7 pixels in.
PicturePoint CharacterOffset(const SpriteSet& sprites);

}  // namespace toval
