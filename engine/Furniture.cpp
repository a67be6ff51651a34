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
        room.FurniX.at(n) = room.TileX.at(n) + offsetX;
        room.FurniY.at(n) = room.TileY.at(n) - sprite.Height() + TH - 3;
        DrawMasked(stage, room.FurniX.at(n), room.FurniY.at(n), sprite, mask);
    };

    int n = 0;
    for (int row = 1; row <= room.FurniGrid.rows(); ++row) {
        for (int column = 1; column <= room.MapWidth; ++column) {
            ++n;
            const Cell code = room.FurniGrid.at(row, column);
            if (code == GridCode::DrinkMachine) {
                place(n, -4, sprites.picMountinDew, sprites.picMountinDewMask);
            } else if (code == GridCode::ItemBox) {
                place(n, 0, sprites.picItemBox, sprites.picItemBoxMask);
            }
        }
    }
}

}  // namespace toval
