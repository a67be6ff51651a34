#pragma once

#include <optional>

#include "GridCell.h"
#include "Room.h"
#include "SpriteSet.h"

namespace toval {

// True when the floor tile's mask is opaque (black) at (x, y) of its image: the tile's diamond holds
// that point. Points outside the image are not in it.
bool MaskCovers(const Surface& mask, int x, int y);

// The floor cell that the stage shows at the point (x, y) of the stage's drawing area: the cell whose
// tile diamond (PicTile1Mask placed at the cell's TileX, TileY) holds the point. Where the diamonds of
// neighbours overlap at their edges the tile drawn later, the nearer one, wins, as on the screen.
// Only cells with floor (Map "O") of the room as last built count; nothing off the stage, off the
// floor, or before a room is built. Constant time: the cell is estimated from the cell geometry and
// only it and its eight neighbours are tested against the mask.
std::optional<GridCell> PickCell(const Room& room, const SpriteSet& sprites, int x, int y);

// The same for any point (x, y) of the room picture, on the first stage or past it.
std::optional<GridCell> PickPictureCell(const Room& room, const SpriteSet& sprites, int x, int y);

}  // namespace toval
