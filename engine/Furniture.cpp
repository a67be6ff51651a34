#include "Furniture.h"

#include "DrawMasked.h"

namespace toval {

void DrawFurniture(Room& room, Host& host) {
    Surface& stage = StageOf(host);
    const SpriteSet& sprites = host.Sprites();
    const int TH = sprites.picTile1.Height();
    room.FurniX = Array1<std::int32_t>(room.TileCount);
    room.FurniY = Array1<std::int32_t>(room.TileCount);

    // The bottom row of a furniture picture lies 8 pixels above the bottom of its tile's surface;
    // a drink machine is wider than a tile and stands 4 pixels further left.
    const auto place = [&](int n, int offsetX, const Surface& sprite, const Surface& mask) {
        const std::int32_t x = room.TileX.at(n) + offsetX;
        const std::int32_t y = room.TileY.at(n) - sprite.Height() + TH - 3;
        room.FurniX.at(n) = x;
        room.FurniY.at(n) = y;
        DrawMasked(stage, x, y, sprite, mask);
    };

    const Grid& grid = room.FurniGrid;
    const int rows = grid.rows();
    const int columns = room.MapWidth;
    int n = 0;
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= columns; ++column) {
            ++n;
            const Cell code = grid.at(row, column);
            if (code == GridCode::DrinkMachine) {
                place(n, -4, sprites.picMountinDew, sprites.picMountinDewMask);
            } else if (code == GridCode::ItemBox) {
                place(n, 0, sprites.picItemBox, sprites.picItemBoxMask);
            }
        }
    }
}

}  // namespace toval
