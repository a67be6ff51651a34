#pragma once

#include <cstdint>

#include "Surface.h"

namespace toval {

// The room picture: the room drawn on a canvas as large as it needs, in the coordinates of the stage as
// the main window first shows it (the stage's drawing area is the picture's rectangle (0, 0) to
// (701, 549)). A cell may lie at negative or very large coordinates; they are 32-bit everywhere.
//
// One column on moves a cell (stepX, stepY), one row on (-stepX, stepY): half a tile, less the tile's
// frame and the dark seam the neighbours share (26 and 13 for the 58 x 34 tile surface).
struct CellStep {
    double x = 0;
    double y = 0;
};
CellStep CellStepOf(const Surface& tile);

// The point the floor starts from: the room's first column centred across the first stage and its rows
// down it, 100 pixels lower to leave room for the walls. The view never moves it.
struct FloorStart {
    double X0 = 0;
    double Y0 = 0;
};
FloorStart FloorStartOf(const Surface& tile, int rows);

// The cell's tile position counted from cell (1, 1)'s: (x11 + stepX (column - row), y11 + stepY (row +
// column - 2)). With whole steps it is the floor's own position; with steps that have a fraction it
// may differ from it by a pixel, which the callers allow for.
struct PicturePoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(PicturePoint, PicturePoint) = default;
};
PicturePoint CellPosition(PicturePoint first, CellStep step, int row, int column);

// The rows and columns of cells whose box, the tile's position (x, y) widened to
// [x + pad.left, x + pad.right) x [y + pad.top, y + pad.bottom), meets `area`, for a grid of `rows` x
// `columns` cells laid from cell (1, 1) at `first`. Cells are visited row by row from the top, each row
// left to right: the order the room is drawn in. The cost follows the cells visited, not the room.
struct CellBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
template <typename Visit>
void ForEachCellMeeting(Area area, PicturePoint first, CellStep step, CellBox pad, int rows, int columns,
                        Visit visit);

// Where the picture point (x, y) lies in steps from the middle of cell (1, 1)'s diamond, whose tile mask
// is maskWidth x maskHeight: the nearest cell, which the point's diamond is or neighbours.
struct CellGuess {
    int row = 0;
    int column = 0;
};
CellGuess NearestCell(PicturePoint first, CellStep step, int maskWidth, int maskHeight, int x, int y);

// A zoom of the view: `num` / `den` screen pixels a picture pixel (1, 2, 3, 4, 1/2 and 1/4).
struct Zoom {
    int num = 1;
    int den = 1;
    friend bool operator==(Zoom, Zoom) = default;
};

// A view of the picture: its top left in picture pixels, its size in screen pixels, its zoom.
struct ViewFrame {
    int cameraX = 0;
    int cameraY = 0;
    int width = 0;
    int height = 0;
    Zoom zoom;
};

// The picture pixel under the view point (x, y), and the view point at a picture pixel's top left.
PicturePoint ViewToPicture(const ViewFrame& view, int x, int y);
PicturePoint PictureToView(const ViewFrame& view, int x, int y);
// The picture's rectangle the view shows (the last picture pixel it touches included).
Area PictureRectOf(const ViewFrame& view);

}  // namespace toval

#include <algorithm>
#include <cmath>

namespace toval {

template <typename Visit>
void ForEachCellMeeting(Area area, PicturePoint first, CellStep step, CellBox pad, int rows, int columns,
                        Visit visit) {
    if (area.empty() || rows < 1 || columns < 1) {
        return;
    }
    if (!(step.x > 0 && step.y > 0)) {
        // Tiles that do not step on: no rows and columns to narrow down, every cell is a candidate.
        for (int row = 1; row <= rows; ++row) {
            for (int column = 1; column <= columns; ++column) {
                visit(row, column);
            }
        }
        return;
    }
    // u = column - row steps across, v = row + column - 2 steps down, each widened by two pixels for the
    // rounding of steps with a fraction.
    constexpr double slack = 2;
    const auto low = [](double value) { return static_cast<long long>(std::floor(value)); };
    const auto high = [](double value) { return static_cast<long long>(std::ceil(value)); };
    const long long uMin = low((area.left - pad.right - first.x - slack) / step.x);
    const long long uMax = high((area.right - pad.left - first.x + slack) / step.x);
    const long long vMin = low((area.top - pad.bottom - first.y - slack) / step.y);
    const long long vMax = high((area.bottom - pad.top - first.y + slack) / step.y);
    if (uMax < uMin || vMax < vMin) {
        return;
    }
    const long long firstRow = std::max<long long>(1, (vMin - uMax) / 2);
    const long long lastRow = std::min<long long>(rows, (vMax - uMin) / 2 + 2);
    for (long long row = firstRow; row <= lastRow; ++row) {
        const long long from = std::max({1LL, row + uMin, vMin + 2 - row});
        const long long to = std::min({static_cast<long long>(columns), row + uMax, vMax + 2 - row});
        for (long long column = from; column <= to; ++column) {
            visit(static_cast<int>(row), static_cast<int>(column));
        }
    }
}

}  // namespace toval
