#include "Picking.h"

#include "Host.h"
#include "Projection.h"

namespace toval {

bool MaskCovers(const Surface& mask, int x, int y) {
    return mask.contains(x, y) && GetPixel(mask, x, y) == 0x000000;
}

std::optional<GridCell> PickCell(const Room& room, const SpriteSet& sprites, int x, int y) {
    if (x < 0 || y < 0 || x >= StageAreaWidth || y >= StageAreaHeight) {
        return std::nullopt;
    }
    return PickPictureCell(room, sprites, x, y);
}

std::optional<GridCell> PickPictureCell(const Room& room, const SpriteSet& sprites, int x, int y) {
    const int rows = room.MapGrid.rows();
    const int columns = room.MapWidth;
    const Surface& mask = sprites.PicTile1Mask;
    if (rows < 1 || columns < 1 || !room.TileX.contains(1) || !room.TileY.contains(1)) {
        return std::nullopt;
    }
    const CellStep step = CellStepOf(sprites.picTile1);
    if (step.x <= 0 || step.y <= 0) {
        return std::nullopt;
    }
    const CellGuess near =
        NearestCell({room.TileX.at(1), room.TileY.at(1)}, step, mask.areaWidth(), mask.areaHeight(), x, y);
    const int nearRow = near.row;
    const int nearColumn = near.column;

    // A diamond reaches a little over half a cell from its middle, so the point lies in the estimated
    // cell or one of its eight neighbours. Tiles are drawn row by row and left to right, so of the
    // diamonds that hold the point the one with the highest cell index is on top.
    std::optional<GridCell> picked;
    int pickedIndex = 0;
    for (int row = nearRow - 1; row <= nearRow + 1; ++row) {
        for (int column = nearColumn - 1; column <= nearColumn + 1; ++column) {
            if (row < 1 || column < 1 || row > rows || column > columns ||
                !room.MapGrid.contains(row, column) || !(room.MapGrid.at(row, column) == GridCode::Floor)) {
                continue;
            }
            const long index = static_cast<long>(row - 1) * columns + column;
            if (index <= pickedIndex || !room.TileX.contains(static_cast<int>(index))) {
                continue;
            }
            const int k = static_cast<int>(index);
            if (MaskCovers(mask, x - room.TileX.at(k), y - room.TileY.at(k))) {
                picked = GridCell{row, column};
                pickedIndex = k;
            }
        }
    }
    return picked;
}

}  // namespace toval
