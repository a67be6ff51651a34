#include "Floor.h"

#include <optional>

#include "DrawMasked.h"

namespace toval {

namespace {

// Stores a computed value into a variable. A value that does not fit fails the store, which the floor
// skips: the variable keeps what it held.
template <typename Int>
void store(Int& variable, double value) {
    if (const std::optional<Int> fitting = Fitting<Int>(value)) {
        variable = *fitting;
    }
}

}  // namespace

void DrawFloor(Room& room, Host& host) {
    // The whole room is drawn out of sight; the build shows the window when it is complete. Hiding the
    // main window loads it, so the stage is there to draw on.
    host.HideMainWindow();
    Surface& stage = StageOf(host);
    const SpriteSet& sprites = host.Sprites();
    const FloorStart start = FloorStartOf(sprites.picTile1, room.MapGrid.rows());
    const double TW = sprites.picTile1.Width();
    const double TH = sprites.picTile1.Height();
    const int rows = room.MapGrid.rows();

    store(room.TileCount, static_cast<double>(rows) * room.MapWidth);
    room.TileX = Array1<std::int32_t>(room.TileCount);
    room.TileY = Array1<std::int32_t>(room.TileCount);

    // Positions are those of the room picture, 32-bit: a long room reaches far past the stage.
    std::int32_t X0 = 0;
    std::int32_t Y0 = 0;
    store(X0, start.X0);
    store(Y0, start.Y0);

    const CellStep step = CellStepOf(sprites.picTile1);
    const double stepX = step.x;
    const double stepY = step.y;

    room.TileCount = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    int lastRow = 0;
    bool leftCornerTaken = false;
    for (int row = 1; row <= rows; ++row) {
        store(y, Y0 + row * stepY);
        store(x, X0 - row * stepX);
        // A row that cannot be read, like the one after the last, begins with no floor.
        const bool nextRowIsFloor =
            room.MapGrid.contains(row + 1, 1) && room.MapGrid.at(row + 1, 1) == GridCode::Floor;
        for (int col = 1; col <= room.MapWidth; ++col) {
            store(x, x + stepX);
            if (room.MapGrid.contains(row, col) && room.MapGrid.at(row, col) == GridCode::Floor) {
                DrawMasked(stage, x, y, sprites.picTile1, sprites.PicTile1Mask);
            }
            if (!nextRowIsFloor) {
                lastRow = row;
            }
            store(room.TileCount, room.TileCount + 1);
            if (room.TileX.contains(room.TileCount)) {
                room.TileX.at(room.TileCount) = x;
                room.TileY.at(room.TileCount) = y;
            }
            store(y, y + stepY);

            // The corners are tips of the tile's diamond, y now being the tile's middle row: the left
            // tip of column 1 in the first row that no floor row follows, the top tip of the first
            // cell, the right tip of the last cell of row 1. One cell may give two of them, or all
            // three in a room of one cell.
            if (!leftCornerTaken && col == 1 && lastRow == row) {
                store(room.FloorCorner[0].x, x + 1);
                room.FloorCorner[0].y = y;
                if (row != rows) {
                    leftCornerTaken = true;
                }
            }
            if (col == 1 && row == 1) {
                store(room.FloorCorner[1].x, x + TW / 2 - 2);
                store(room.FloorCorner[1].y, y - TH / 2 + 4);
            }
            if (col == room.MapWidth && row == 1) {
                store(room.FloorCorner[2].x, x + TW - 5);
                room.FloorCorner[2].y = y;
            }
        }
    }
}

}  // namespace toval
