#pragma once

#include <optional>

#include "GridCell.h"
#include "Room.h"
#include "SpriteSet.h"

namespace toval {

// Any part of the room picture drawn afresh from the room state, for a view that moves over a room
// larger than the stage: the part a surface holds (its origin and size) gets the pixels the room build
// and the character's actions left there. Only the cells whose padded box meets the surface are
// visited, in the build's order, so the cost follows the part drawn, not the room.

// The room without the character, as the snapshot PicRealBck holds it: on black, the floor tiles (the
// picture `floorTile`, the tile the room's build laid: a tile chosen since counts from the next build),
// the walls of the outline WallX, WallY, then the furniture at FurniX, FurniY.
void DrawRoomBackground(const Room& room, const SpriteSet& sprites, const Surface& floorTile,
                        Surface& target);

// The character over a copy of its background (the same part of the picture): the body the room
// state names (CharX, CharY, Facing, IsDrinking), then the furniture in front of its cell put back
// over it. Nothing without a character.
void DrawRoomCharacter(const Room& room, const SpriteSet& sprites, Surface& stage, const Surface& background,
                       std::optional<GridCell> character);

// Both at once: the part of the picture as the stage shows it.
void DrawRoomPicture(const Room& room, const SpriteSet& sprites, const Surface& floorTile, Surface& target,
                     std::optional<GridCell> character);

// Whether any cell's pictures (its tile, its furniture, the walls over it, a body on it) can reach the
// part `area` of the picture: a part it answers false for is black.
bool RoomPictureMeets(const Room& room, const SpriteSet& sprites, Area area);

// The part of the picture a cell's tile and the furniture standing on it can reach: all that a change
// of its Map or Furniture code changes. Empty for a cell the room has no place for.
Area CellPicturesArea(const Room& room, const SpriteSet& sprites, GridCell cell);

// The part of the picture every room cell's pictures can reach: the tiles, the furniture, the walls
// above the back cells and the body standing on a cell. Empty before a room is built.
Area RoomPictureBounds(const Room& room, const SpriteSet& sprites);

}  // namespace toval
