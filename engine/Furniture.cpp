/*
 * Looks up a cell's sprite by its code, derives the picture's place from the cell's tile position
 * and stores it in the room's tables, then draws from those stored values. TileX and TileY must
 * therefore be filled before any piece is placed.
 */
#include "Furniture.h"

#include "DrawMasked.h"

namespace toval {

PicturePoint FurnitureOffset(const SpriteSet& sprites, bool drink) {
    const Surface& sprite = drink ? sprites.picMountinDew : sprites.picItemBox;
    // With a tile surface 40 high and a box 60 high, y is -60 + 40 - 3 = -23.
    return {drink ? -4 : 0, -sprite.Height() + sprites.picTile1.Height() - 3};
}

// The result refers to surfaces inside sprites, so it must not outlive that set.
std::optional<FurnitureSprite> FurnitureSpriteOf(const SpriteSet& sprites, Cell code) {
    if (code == GridCode::DrinkMachine) {
        return FurnitureSprite{sprites.picMountinDew, sprites.picMountinDewMask};
    }
    if (code == GridCode::ItemBox) {
        return FurnitureSprite{sprites.picItemBox, sprites.picItemBoxMask};
    }
    return std::nullopt;
}

std::optional<FurnitureSprite> PlaceFurniture(Room& room, const SpriteSet& sprites, int n, Cell code) {
    const std::optional<FurnitureSprite> piece = FurnitureSpriteOf(sprites, code);
    if (!piece) {
        // Overwrites the position of a piece that stood here before.
        room.FurniX.at(n) = 0;
        room.FurniY.at(n) = 0;
        return std::nullopt;
    }
    const PicturePoint offset = FurnitureOffset(sprites, code == GridCode::DrinkMachine);
    room.FurniX.at(n) = room.TileX.at(n) + offset.x;
    room.FurniY.at(n) = room.TileY.at(n) + offset.y;
    return piece;
}

void DrawFurniture(Room& room, Host& host) {
    Surface& stage = StageOf(host);
    const SpriteSet& sprites = host.Sprites();
    room.FurniX.reset(room.TileCount);
    room.FurniY.reset(room.TileCount);

    const Grid& grid = room.FurniGrid;
    const int rows = grid.rows();
    const int columns = room.MapWidth;
    // Every other cell keeps the 0, 0 its places were filled with.
    const auto place = [&](int n, Cell code) {
        // Testing the code first keeps the dereference below from meeting an empty result.
        if (FurnitureSpriteOf(sprites, code)) {
            const FurnitureSprite piece = *PlaceFurniture(room, sprites, n, code);
            DrawMasked(stage, room.FurniX.at(n), room.FurniY.at(n), piece.sprite, piece.mask);
        }
    };
    // n follows MapWidth, not the grid's own width: with 10 columns, row 3 column 4 is cell 24.
    int n = 0;
    for (int row = 1; row <= rows; ++row) {
        // A row the grid holds whole is read straight; any other fails at its first missing cell.
        if (columns >= 1 && grid.contains(row, columns)) {
            const Cell* const cells = grid.rowCells(row, columns);
            for (int column = 1; column <= columns; ++column) {
                place(++n, cells[column - 1]);
            }
            continue;
        }
        for (int column = 1; column <= columns; ++column) {
            ++n;
            // Throws RangeError past the grid's last column, after the row's earlier cells are
            // drawn.
            place(n, grid.at(row, column));
        }
    }
}

}  // namespace toval
