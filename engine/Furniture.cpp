#include "Furniture.h"

#include "DrawMasked.h"

namespace toval {

PicturePoint FurnitureOffset(const SpriteSet& sprites, bool drink) {
    const Surface& sprite = drink ? sprites.picMountinDew : sprites.picItemBox;
    return {drink ? -4 : 0, -sprite.Height() + sprites.picTile1.Height() - 3};
}

std::optional<FurnitureSprite> PlaceFurniture(Room& room, const SpriteSet& sprites, int n, Cell code) {
    const bool drink = code == GridCode::DrinkMachine;
    if (!drink && !(code == GridCode::ItemBox)) {
        room.FurniX.at(n) = 0;
        room.FurniY.at(n) = 0;
        return std::nullopt;
    }
    const FurnitureSprite piece = drink ? FurnitureSprite{sprites.picMountinDew, sprites.picMountinDewMask}
                                        : FurnitureSprite{sprites.picItemBox, sprites.picItemBoxMask};
    const PicturePoint offset = FurnitureOffset(sprites, drink);
    room.FurniX.at(n) = room.TileX.at(n) + offset.x;
    room.FurniY.at(n) = room.TileY.at(n) + offset.y;
    return piece;
}

void DrawFurniture(Room& room, Host& host) {
    Surface& stage = StageOf(host);
    const SpriteSet& sprites = host.Sprites();
    room.FurniX = Array1<std::int32_t>(room.TileCount);
    room.FurniY = Array1<std::int32_t>(room.TileCount);

    const Grid& grid = room.FurniGrid;
    const int rows = grid.rows();
    const int columns = room.MapWidth;
    int n = 0;
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= columns; ++column) {
            ++n;
            const Cell code = grid.at(row, column);
            if (!(code == GridCode::DrinkMachine) && !(code == GridCode::ItemBox)) {
                continue;
            }
            if (const std::optional<FurnitureSprite> piece = PlaceFurniture(room, sprites, n, code)) {
                DrawMasked(stage, room.FurniX.at(n), room.FurniY.at(n), piece->sprite, piece->mask);
            }
        }
    }
}

}  // namespace toval
