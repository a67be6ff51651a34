#include "Walls.h"

#include <algorithm>
#include <cstdint>

namespace toval {

namespace {

constexpr int WallHeight = 100;

// Sums and differences of wall coordinates, in 32 bits like the outline they come from.
std::int32_t plus(std::int64_t a, std::int64_t b) {
    return ToLong(a + b);
}
std::int32_t minus(std::int64_t a, std::int64_t b) {
    return ToLong(a - b);
}

}  // namespace

void DrawWalls(Room& room, Host& host) {
    for (int k = 0; k < 3; ++k) {
        room.WallX[k] = room.FloorCorner[k].x;
        room.WallY[k] = room.FloorCorner[k].y;
    }
    // The tops of the left wall's outer edge and of the shared edge.
    room.WallX[3] = room.WallX[0];
    room.WallY[3] = minus(room.WallY[0], WallHeight);
    room.WallX[4] = room.WallX[1];
    room.WallY[4] = minus(room.WallY[1], WallHeight);
    DrawWallEdges(room, host);
    PaintWallpaper(room, host);
}

void DrawWallEdges(Room& room, Host& host) {
    DrawWallEdgesOn(room, StageOf(host));
}

void PaintWallpaper(Room& room, Host& host) {
    PaintWallpaperOn(room, StageOf(host));
}

void DrawWallEdgesOn(const Room& room, Surface& stage) {
    const auto& X = room.WallX;
    const auto& Y = room.WallY;
    constexpr Color black = 0;
    Line(stage, X[0], Y[0], X[0], minus(Y[0], WallHeight), black);
    Line(stage, X[1], Y[1], X[1], minus(Y[1], WallHeight), black);
    Line(stage, X[2], Y[2], X[2], minus(Y[2], WallHeight), black);
    Line(stage, X[3], Y[3], X[1], minus(Y[1], WallHeight), black);
    // The right wall's top starts just below and left of the shared edge's top and ends one pixel
    // below the top of its outer edge.
    Line(stage, minus(X[4], 1), plus(Y[4], 1), X[2], minus(Y[2], WallHeight - 1), black);
}

void PaintWallpaperOn(const Room& room, Surface& stage) {
    const auto& X = room.WallX;
    const auto& Y = room.WallY;
    const auto color = static_cast<Color>(room.WallpaperColor);
    const auto column = [&](int x, int y1, int y2) { Line(stage, x, y1, x, y2, color); };
    const std::int32_t H = minus(Y[0], minus(Y[0], WallHeight));

    // Pass p (from 1) of a wall's loop paints columns d = 2p - 1 and 2p from the wall's foot x0, with the
    // span moved p pixels; the loop makes ceil(n / 2) passes. Only the passes whose columns the surface
    // holds are painted, so a long wall costs what the surface shows of it.
    const auto passes = [&](std::int64_t n, std::int64_t x0, auto paintPass) {
        const std::int64_t count = n > 0 ? (n + 1) / 2 : 0;
        const std::int64_t left = stage.originX();
        const std::int64_t right = left + stage.areaWidth();
        const std::int64_t first = std::max<std::int64_t>(1, (left - x0) / 2);
        const std::int64_t last = std::min<std::int64_t>(count, (right - x0) / 2 + 1);
        for (std::int64_t p = first; p <= last; ++p) {
            paintPass(p);
        }
        return count;
    };

    // The left wall, from its outer edge towards the shared edge, each pair of columns a pixel higher.
    {
        const std::int32_t n = minus(minus(X[1], X[0]), 2);
        const std::int64_t count = passes(n, X[0], [&](std::int64_t p) {
            for (std::int64_t d = 2 * p - 1; d <= 2 * p; ++d) {
                column(plus(X[0], d), minus(minus(Y[0], p), 1), minus(minus(Y[0], p), H));
            }
        });
        // The column next to the shared edge, one pixel higher than the last pair (from (0, 0) when the
        // loop made no pass); then the outer edge itself between its two black ends.
        const std::int32_t lastX = count > 0 ? plus(X[0], 2 * count) : 0;
        const std::int32_t lastY1 = count > 0 ? minus(minus(Y[0], count), 1) : 0;
        const std::int32_t lastY2 = count > 0 ? minus(minus(Y[0], count), H) : 0;
        column(plus(lastX, 1), minus(lastY1, 1), minus(lastY2, 1));
        column(X[0], minus(Y[0], 1), minus(Y[0], WallHeight));
    }

    // The right wall, from the shared edge towards its outer edge, each pair of columns a pixel lower.
    {
        const std::int32_t n = minus(minus(minus(X[2], X[1]), 1), 1);
        passes(n, X[1], [&](std::int64_t p) {
            for (std::int64_t d = 2 * p - 1; d <= 2 * p; ++d) {
                column(plus(X[1], d), minus(plus(Y[1], p), 1), plus(minus(plus(Y[1], p), H), 1));
            }
        });
        // The column next to the outer edge, and the first column again one pixel higher.
        column(minus(X[2], 1), minus(Y[2], 1), minus(Y[2], WallHeight - 1));
        column(plus(X[1], 1), minus(Y[1], 1), plus(minus(Y[1], H), 1));
    }
}

}  // namespace toval
