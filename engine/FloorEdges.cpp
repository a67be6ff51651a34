#include "FloorEdges.h"

#include <optional>

#include "GridCodes.h"

namespace toval {

namespace {

bool isFloor(const Room& room, int row, int column) {
    return room.MapGrid.contains(row, column) && room.MapGrid.at(row, column) == GridCode::Floor;
}

// A corner as the floor stores it; one that does not fit keeps its value.
void put(std::int32_t& variable, double value) {
    if (const std::optional<std::int32_t> fitting = Fitting<std::int32_t>(value)) {
        variable = *fitting;
    }
}

}  // namespace

void PutWallsOnFloorEdges(Room& room, const SpriteSet& sprites) {
    const int rows = room.MapGrid.rows();
    const int columns = room.MapWidth;
    // The first floor cell in row order, then the leftmost floor column: the grid keeps its floor
    // cells, so each later row is asked only for floor left of the leftmost so far.
    const std::optional<GridCell> first = room.MapGrid.NextO(1, 1, columns);
    if (!first) {
        return;
    }
    const int firstRow = first->row;
    int firstColumn = first->column;
    for (std::optional<GridCell> further = room.MapGrid.NextO(firstRow + 1, 1, firstColumn - 1); further;
         further = room.MapGrid.NextO(further->row + 1, 1, firstColumn - 1)) {
        firstColumn = further->column;
    }
    if (firstRow == 1 && firstColumn == 1) {
        return;
    }

    const double TW = sprites.picTile1.Width();
    const double TH = sprites.picTile1.Height();
    const double stepY = TH / 2 - 4;
    const auto at = [&](int row, int column) {
        const int n = (row - 1) * columns + column;
        return PicturePoint{room.TileX.at(n), room.TileY.at(n)};
    };

    // The left wall runs down the first floor column to the end of its first run of floor cells.
    int leftRow = 1;
    while (leftRow <= rows && !isFloor(room, leftRow, firstColumn)) {
        ++leftRow;
    }
    while (leftRow < rows && isFloor(room, leftRow + 1, firstColumn)) {
        ++leftRow;
    }
    // The back wall runs along the first floor row to its last floor cell.
    int rightColumn = columns;
    while (rightColumn > 1 && !isFloor(room, firstRow, rightColumn)) {
        --rightColumn;
    }

    // The tips of the tiles' diamonds, as the floor measures them: the middle row lies a step below
    // the tile's top.
    const PicturePoint left = at(leftRow, firstColumn);
    const PicturePoint back = at(firstRow, firstColumn);
    const PicturePoint right = at(firstRow, rightColumn);
    put(room.FloorCorner[0].x, left.x + 1.0);
    put(room.FloorCorner[0].y, left.y + stepY);
    put(room.FloorCorner[1].x, back.x + TW / 2 - 2);
    put(room.FloorCorner[1].y, RoundHalfEven(back.y + stepY) - TH / 2 + 4);
    put(room.FloorCorner[2].x, right.x + TW - 5);
    put(room.FloorCorner[2].y, right.y + stepY);
}

}  // namespace toval
