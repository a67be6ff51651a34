#include "Projection.h"

#include <cmath>

#include "Host.h"
#include "Numbers.h"

namespace toval {

CellStep CellStepOf(const Surface& tile) {
    return {tile.Width() / 2.0 - 3, tile.Height() / 2.0 - 4};
}

FloorStart FloorStartOf(const Surface& tile, int rows) {
    // The stage the room was first laid out on, the drawing area and its border, whatever the view is.
    const double width = StageAreaWidth + 2 * Surface::Border;
    const double height = StageAreaHeight + 2 * Surface::Border;
    const double TW = tile.Width();
    const double TH = tile.Height();
    return {(width - TW) / 2 - TW / 2, (height - TH * rows) / 2 - TH / 2 + 100};
}

PicturePoint CellPosition(PicturePoint first, CellStep step, int row, int column) {
    const double across = static_cast<double>(column) - row;
    const double down = static_cast<double>(row) + column - 2;
    return {static_cast<std::int32_t>(RoundHalfEven(first.x + step.x * across)),
            static_cast<std::int32_t>(RoundHalfEven(first.y + step.y * down))};
}

CellGuess NearestCell(PicturePoint first, CellStep step, int maskWidth, int maskHeight, int x, int y) {
    // u and v count the steps from the middle of cell (1, 1)'s diamond across and down.
    const double u = (x - (first.x + (maskWidth - 1) / 2.0)) / step.x;
    const double v = (y - (first.y + (maskHeight - 1) / 2.0)) / step.y;
    return {1 + static_cast<int>(std::lround((v - u) / 2)), 1 + static_cast<int>(std::lround((u + v) / 2))};
}

namespace {

// a x num / den rounded down, for negative a too.
long long scaledDown(long long a, int num, int den) {
    const long long product = a * num;
    return product >= 0 ? product / den : -((-product + den - 1) / den);
}

}  // namespace

PicturePoint ViewToPicture(const ViewFrame& view, int x, int y) {
    return {static_cast<std::int32_t>(view.cameraX + scaledDown(x, view.zoom.den, view.zoom.num)),
            static_cast<std::int32_t>(view.cameraY + scaledDown(y, view.zoom.den, view.zoom.num))};
}

PicturePoint PictureToView(const ViewFrame& view, int x, int y) {
    return {static_cast<std::int32_t>(
                scaledDown(static_cast<long long>(x) - view.cameraX, view.zoom.num, view.zoom.den)),
            static_cast<std::int32_t>(
                scaledDown(static_cast<long long>(y) - view.cameraY, view.zoom.num, view.zoom.den))};
}

Area PictureRectOf(const ViewFrame& view) {
    // The last view pixel's picture pixel, plus one.
    const auto extent = [&](int size) {
        return size <= 0 ? 0 : static_cast<int>(scaledDown(size - 1, view.zoom.den, view.zoom.num) + 1);
    };
    return {view.cameraX, view.cameraY, view.cameraX + extent(view.width),
            view.cameraY + extent(view.height)};
}

}  // namespace toval
