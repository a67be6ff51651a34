#pragma once

#include "GridCell.h"
#include "Projection.h"
#include "Room.h"
#include "SpriteSet.h"

namespace toval {

// The middle of a cell's tile diamond in the room picture, where a click on the cell lands; found from
// the first cell's place, so a cell just past the room's edge has one too.
inline PicturePoint TileMiddle(const Room& room, const SpriteSet& sprites, GridCell cell) {
    const PicturePoint tile = CellPosition({room.TileX.at(1), room.TileY.at(1)}, CellStepOf(sprites.picTile1),
                                           cell.row, cell.column);
    return {tile.x + sprites.PicTile1Mask.areaWidth() / 2, tile.y + sprites.PicTile1Mask.areaHeight() / 2};
}

}  // namespace toval
