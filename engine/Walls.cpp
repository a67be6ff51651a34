#include "Walls.h"

namespace toval {

namespace {

constexpr int WallHeight = 100;

// Sums and differences of wall coordinates, in 16 bits like the outline they come from.
std::int16_t plus(int a, int b) {
    return ToInteger(a + b);
}
std::int16_t minus(int a, int b) {
    return ToInteger(a - b);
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
    Surface& stage = StageOf(host);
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

void PaintWallpaper(Room& room, Host& host) {
    Surface& stage = StageOf(host);
    const auto& X = room.WallX;
    const auto& Y = room.WallY;
    const auto color = static_cast<Color>(room.WallpaperColor);
    const auto column = [&](int x, int y1, int y2) { Line(stage, x, y1, x, y2, color); };
    const std::int16_t H = minus(Y[0], minus(Y[0], WallHeight));

    // The left wall, from its outer edge towards the shared edge, each pair of columns a pixel higher.
    {
        const std::int16_t n = minus(minus(X[1], X[0]), 2);
        std::int16_t d = 0;
        std::int16_t s = 0;
        std::int16_t lastX = 0, lastY1 = 0, lastY2 = 0;
        while (d < n) {
            s = plus(s, 1);
            for (int pair = 0; pair < 2; ++pair) {
                d = plus(d, 1);
                lastX = plus(X[0], d);
                lastY1 = minus(minus(Y[0], s), 1);
                lastY2 = minus(minus(Y[0], s), H);
                column(lastX, lastY1, lastY2);
            }
        }
        // The column next to the shared edge, one pixel higher than the last pair; then the outer edge
        // itself between its two black ends.
        column(plus(lastX, 1), minus(lastY1, 1), minus(lastY2, 1));
        column(X[0], minus(Y[0], 1), minus(Y[0], WallHeight));
    }

    // The right wall, from the shared edge towards its outer edge, each pair of columns a pixel lower.
    {
        const std::int16_t n = minus(minus(minus(X[2], X[1]), 1), 1);
        std::int16_t d = 0;
        std::int16_t s = 0;
        while (d < n) {
            s = plus(s, 1);
            for (int pair = 0; pair < 2; ++pair) {
                d = plus(d, 1);
                column(plus(X[1], d), minus(plus(Y[1], s), 1), plus(minus(plus(Y[1], s), H), 1));
            }
        }
        // The column next to the outer edge, and the first column again one pixel higher.
        column(minus(X[2], 1), minus(Y[2], 1), minus(Y[2], WallHeight - 1));
        column(plus(X[1], 1), minus(Y[1], 1), plus(minus(Y[1], H), 1));
    }
}

}  // namespace toval
