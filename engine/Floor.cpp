#include "Floor.h"

#include <algorithm>
#include <cstdint>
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

// Every position the floor computes is a whole or half pixel: half a tile's width or height at a time
// from a start that is one too. It is counted here in half pixels, which whole numbers hold exactly,
// and stored as the floor rounds it, half to even, into a 32-bit position that keeps what it held when
// the value does not fit.
void storeHalves(std::int32_t& variable, std::int64_t halves) {
    std::int64_t whole = halves >> 1;  // rounded down, for negative values too
    if ((halves & 1) != 0 && (whole & 1) != 0) {
        ++whole;  // exactly half way: to the even one
    }
    if (whole >= INT32_MIN && whole <= INT32_MAX) {
        variable = static_cast<std::int32_t>(whole);
    }
}

bool fitsLong(std::int64_t value) {
    return value >= INT32_MIN && value <= INT32_MAX;
}

std::int64_t floorDivide(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return q * b != a && (a < 0) != (b < 0) ? q - 1 : q;
}

// Narrows [first, last] to the k with from + k * step < limit: positions along a row move by whole
// steps, so each side of the stage is crossed once.
void keepBelow(std::int64_t from, std::int64_t step, std::int64_t limit, std::int64_t& first,
               std::int64_t& last) {
    if (step == 0) {
        if (from >= limit) {
            last = first - 1;
        }
    } else if (step > 0) {
        last = std::min(last, floorDivide(limit - from - 1, step));
    } else {
        first = std::max(first, -floorDivide(from - limit + 1, step));
    }
}

}  // namespace

void DrawFloor(Room& room, Host& host) {
    // The whole room is drawn out of sight; the build shows the window when it is complete. Hiding the
    // main window loads it, so the stage is there to draw on.
    host.HideMainWindow();
    Surface& stage = StageOf(host);
    const SpriteSet& sprites = host.Sprites();
    const Surface& tile = sprites.picTile1;
    const FloorStart start = FloorStartOf(tile, room.MapGrid.rows());
    const double TW = tile.Width();
    const double TH = tile.Height();
    const int rows = room.MapGrid.rows();

    store(room.TileCount, static_cast<double>(rows) * room.MapWidth);
    room.TileX.reset(room.TileCount);
    room.TileY.reset(room.TileCount);

    // Positions are those of the room picture, 32-bit: a long room reaches far past the stage.
    std::int32_t X0 = 0;
    std::int32_t Y0 = 0;
    store(X0, start.X0);
    store(Y0, start.Y0);

    // The steps in half pixels, which they always come in whole.
    const CellStep step = CellStepOf(tile);
    const auto stepX = static_cast<std::int64_t>(2 * step.x);
    const auto stepY = static_cast<std::int64_t>(2 * step.y);

    // The count and the tables are held in locals while the loop writes them, as nothing else reads
    // them before the floor is laid.
    const Grid& map = room.MapGrid;
    const int columns = room.MapWidth;
    const int tables = room.TileX.size();
    std::int32_t* tileX = room.TileX.data();
    std::int32_t* tileY = room.TileY.data();
    std::int16_t count = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    int lastRow = 0;
    bool leftCornerTaken = false;

    // The corners are tips of the tile's diamond, y being the tile's middle row: the left tip of
    // column 1 in the first row that no floor row follows, the top tip of the first cell, the right tip
    // of the last cell of row 1. One cell may give two of them, or all three in a room of one cell.
    const auto takeCorners = [&](int row, int col, std::int32_t tipX, std::int32_t middleY) {
        if (!leftCornerTaken && col == 1 && lastRow == row) {
            store(room.FloorCorner[0].x, tipX + 1);
            room.FloorCorner[0].y = middleY;
            if (row != rows) {
                leftCornerTaken = true;
            }
        }
        if (col == 1 && row == 1) {
            store(room.FloorCorner[1].x, tipX + TW / 2 - 2);
            store(room.FloorCorner[1].y, middleY - TH / 2 + 4);
        }
        if (col == columns && row == 1) {
            store(room.FloorCorner[2].x, tipX + TW - 5);
            room.FloorCorner[2].y = middleY;
        }
    };
    const auto drawTile = [&](int row, int col, std::int32_t left, std::int32_t top) {
        // Most tiles of a large room lie off the stage: that is asked before the grid.
        if (MaskedDrawReaches(stage, left, top, tile) && map.contains(row, col) &&
            map.at(row, col) == GridCode::Floor) {
            DrawMasked(stage, left, top, tile, sprites.PicTile1Mask);
        }
    };

    for (int row = 1; row <= rows; ++row) {
        storeHalves(y, 2LL * Y0 + row * stepY);
        storeHalves(x, 2LL * X0 - row * stepX);
        // A row that cannot be read, like the one after the last, begins with no floor.
        const bool nextRowIsFloor = map.contains(row + 1, 1) && map.at(row + 1, 1) == GridCode::Floor;
        if (!nextRowIsFloor) {
            lastRow = row;
        }
        // With whole steps, a row whose positions all stay within 32 bits and tables that hold all its
        // cells, no store of the row rounds, fails or is dropped: each position is the row's start
        // plus whole steps, the tables take the row in one go, and its tiles are drawn after, in the
        // same order. Any other row goes cell by cell.
        const std::int64_t rowX = x;
        const std::int64_t rowY = y;
        const std::int64_t wholeX = stepX / 2;
        const std::int64_t wholeY = stepY / 2;
        const bool wholeRow = stepX % 2 == 0 && stepY % 2 == 0 && fitsLong(rowX + wholeX) &&
                              fitsLong(rowX + columns * wholeX) && fitsLong(rowY + columns * wholeY) &&
                              columns >= 1 && count + columns <= std::min<int>(tables, INT16_MAX);
        if (wholeRow) {
            std::int32_t* const rowTileX = tileX + count;
            std::int32_t* const rowTileY = tileY + count;
            for (int k = 0; k < columns; ++k) {
                rowTileX[k] = static_cast<std::int32_t>(rowX + (k + 1) * wholeX);
                rowTileY[k] = static_cast<std::int32_t>(rowY + k * wholeY);
            }
            count = static_cast<std::int16_t>(count + columns);
            // Only the cells whose tile can reach the stage are visited, one more on either side:
            // column col + 1 stands at (rowX + (col + 1) * wholeX, rowY + col * wholeY).
            const Area held = stage.rect();
            const std::int64_t margin = 2LL * Surface::Border;
            std::int64_t firstK = 0;
            std::int64_t lastK = columns - 1;
            keepBelow(rowX + wholeX - margin, wholeX, held.right, firstK, lastK);
            keepBelow(rowY - margin, wholeY, held.bottom, firstK, lastK);
            keepBelow(-(rowX + wholeX + tile.Width() + margin), -wholeX,
                      -static_cast<std::int64_t>(held.left), firstK, lastK);
            keepBelow(-(rowY + tile.Height() + margin), -wholeY, -static_cast<std::int64_t>(held.top), firstK,
                      lastK);
            firstK = std::max<std::int64_t>(firstK - 1, 0);
            lastK = std::min<std::int64_t>(lastK + 1, columns - 1);
            for (std::int64_t k = firstK; k <= lastK; ++k) {
                const int col = static_cast<int>(k) + 1;
                drawTile(row, col, rowTileX[col - 1], rowTileY[col - 1]);
            }
            x = rowTileX[columns - 1];
            y = static_cast<std::int32_t>(rowY + columns * wholeY);
            takeCorners(row, 1, rowTileX[0], static_cast<std::int32_t>(rowY + wholeY));
            if (columns > 1) {
                takeCorners(row, columns, x, y);
            }
            continue;
        }
        for (int col = 1; col <= columns; ++col) {
            storeHalves(x, 2LL * x + stepX);
            drawTile(row, col, x, y);
            if (count < INT16_MAX) {
                ++count;
            }
            if (count <= tables) {
                tileX[count - 1] = x;
                tileY[count - 1] = y;
            }
            storeHalves(y, 2LL * y + stepY);
            takeCorners(row, col, x, y);
        }
    }
    room.TileCount = count;
}

}  // namespace toval
