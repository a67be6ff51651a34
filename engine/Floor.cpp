#include "Floor.h"

#include <optional>

#include "DrawMasked.h"

namespace toval {

namespace {

// Stores a computed value into a 16-bit variable. A value that does not fit fails the store, which
// the floor skips: the variable keeps what it held.
void store16(std::int16_t& variable, double value) {
    if (const std::optional<std::int16_t> fitting = Fitting<std::int16_t>(value)) {
        variable = *fitting;
    }
}

}  // namespace

void DrawFloor(Room& room, Host& host) {
    // The whole room is drawn out of sight; the build shows the window when it is complete. Hiding the
    // main window loads it, so the stage is there to be measured.
    host.HideMainWindow();
    Surface& stage = StageOf(host);
    const SpriteSet& sprites = host.Sprites();
    const double TW = sprites.picTile1.Width();
    const double TH = sprites.picTile1.Height();
    const int rows = room.MapGrid.rows();

    store16(room.TileCount, static_cast<double>(rows) * room.MapWidth);
    room.TileX = Array1<std::int32_t>(room.TileCount);
    room.TileY = Array1<std::int32_t>(room.TileCount);

    // The start point centres the room's first column across the stage and its rows down it, 100
    // pixels lower to leave room for the walls.
    std::int16_t X0 = 0;
    std::int16_t Y0 = 0;
    store16(X0, (stage.Width() - TW) / 2 - TW / 2);
    store16(Y0, (stage.Height() - TH * rows) / 2 - TH / 2 + 100);

    // A cell lies half a tile on from its neighbour, less the tile's frame and the overlap of the
    // dark seams between tiles: 26 across and 13 down for a 58 x 34 tile surface.
    const double stepX = TW / 2 - 3;
    const double stepY = TH / 2 - 4;

    room.TileCount = 0;
    std::int16_t x = 0;
    std::int16_t y = 0;
    int lastRow = 0;
    bool leftCornerTaken = false;
    for (int row = 1; row <= rows; ++row) {
        store16(y, Y0 + row * stepY);
        store16(x, X0 - row * stepX);
        // A row that cannot be read, like the one after the last, begins with no floor.
        const bool nextRowIsFloor =
            room.MapGrid.contains(row + 1, 1) && room.MapGrid.at(row + 1, 1) == GridCode::Floor;
        for (int col = 1; col <= room.MapWidth; ++col) {
            store16(x, x + stepX);
            if (room.MapGrid.contains(row, col) && room.MapGrid.at(row, col) == GridCode::Floor) {
                DrawMasked(stage, x, y, sprites.picTile1, sprites.PicTile1Mask);
            }
            if (!nextRowIsFloor) {
                lastRow = row;
            }
            store16(room.TileCount, room.TileCount + 1);
            if (room.TileX.contains(room.TileCount)) {
                room.TileX.at(room.TileCount) = x;
                room.TileY.at(room.TileCount) = y;
            }
            store16(y, y + stepY);

            // The corners are tips of the tile's diamond, y now being the tile's middle row: the left
            // tip of column 1 in the first row that no floor row follows, the top tip of the first
            // cell, the right tip of the last cell of row 1. One cell may give two of them, or all
            // three in a room of one cell.
            if (!leftCornerTaken && col == 1 && lastRow == row) {
                store16(room.FloorCorner[0].x, x + 1);
                room.FloorCorner[0].y = y;
                if (row != rows) {
                    leftCornerTaken = true;
                }
            }
            if (col == 1 && row == 1) {
                store16(room.FloorCorner[1].x, x + TW / 2 - 2);
                store16(room.FloorCorner[1].y, y - TH / 2 + 4);
            }
            if (col == room.MapWidth && row == 1) {
                store16(room.FloorCorner[2].x, x + TW - 5);
                room.FloorCorner[2].y = y;
            }
        }
    }
}

}  // namespace toval
