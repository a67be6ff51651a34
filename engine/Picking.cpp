#include "Picking.h"

#include <cmath>

#include "Host.h"

namespace toval {

bool MaskCovers(const Surface& mask, int x, int y) {
    return mask.contains(x, y) && GetPixel(mask, x, y) == 0x000000;
}

namespace {

// Where the floor lays cell (1, 1) and how far a column and a row move a cell: one column on moves a
// cell (stepX, stepY) on the stage, one row on (-stepX, stepY). u = column - row and v = row + column - 2
// count those steps from cell (1, 1), measured between the middles of the diamonds.
struct CellGeometry {
    double stepX = 0;
    double stepY = 0;
    double u = 0;
    double v = 0;
    int nearRow = 0;
    int nearColumn = 0;
};

std::optional<CellGeometry> geometryAt(const Room& room, const SpriteSet& sprites, int x, int y) {
    const Surface& mask = sprites.PicTile1Mask;
    if (x < 0 || y < 0 || x >= StageAreaWidth || y >= StageAreaHeight || room.MapGrid.rows() < 1 ||
        room.MapWidth < 1 || !room.TileX.contains(1) || !room.TileY.contains(1)) {
        return std::nullopt;
    }
    CellGeometry g;
    g.stepX = sprites.picTile1.Width() / 2.0 - 3;
    g.stepY = sprites.picTile1.Height() / 2.0 - 4;
    if (g.stepX <= 0 || g.stepY <= 0) {
        return std::nullopt;
    }
    g.u = (x - (room.TileX.at(1) + (mask.areaWidth() - 1) / 2.0)) / g.stepX;
    g.v = (y - (room.TileY.at(1) + (mask.areaHeight() - 1) / 2.0)) / g.stepY;
    g.nearRow = 1 + static_cast<int>(std::lround((g.v - g.u) / 2));
    g.nearColumn = 1 + static_cast<int>(std::lround((g.u + g.v) / 2));
    return g;
}

}  // namespace

std::optional<GridCell> PickCell(const Room& room, const SpriteSet& sprites, int x, int y) {
    const int rows = room.MapGrid.rows();
    const int columns = room.MapWidth;
    const Surface& mask = sprites.PicTile1Mask;
    const std::optional<CellGeometry> geometry = geometryAt(room, sprites, x, y);
    if (!geometry) {
        return std::nullopt;
    }
    const int nearRow = geometry->nearRow;
    const int nearColumn = geometry->nearColumn;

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

namespace toval {

std::optional<GridCell> EditCellAt(const Room& room, const SpriteSet& sprites, int x, int y) {
    if (const std::optional<GridCell> floor = PickCell(room, sprites, x, y)) {
        return floor;
    }
    const std::optional<CellGeometry> g = geometryAt(room, sprites, x, y);
    if (!g) {
        return std::nullopt;
    }
    // Off the floor, the cell whose diamond of the cell geometry holds the point.
    const int row = g->nearRow;
    const int column = g->nearColumn;
    if (row < 1 || column < 1 || row > room.MapGrid.rows() + 1 || column > room.MapWidth + 1) {
        return std::nullopt;
    }
    return GridCell{row, column};
}

}  // namespace toval
