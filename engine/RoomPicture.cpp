#include "RoomPicture.h"

#include <algorithm>
#include <cstdint>

#include "BodySprites.h"
#include "DrawMasked.h"
#include "Furniture.h"
#include "FurnitureOverlap.h"
#include "GridCodes.h"
#include "Walls.h"

namespace toval {

namespace {

// The box, relative to the cell's tile position, that each of the cell's pictures stays inside:
// the tile, and the item box or the drink machine standing on it (4 pixels left, bottom 8 pixels above
// the tile surface's).
CellBox tileBox(const SpriteSet& sprites) {
    return {0, 0, sprites.picTile1.areaWidth(), sprites.picTile1.areaHeight()};
}

CellBox furnitureBox(const SpriteSet& sprites) {
    const int TH = sprites.picTile1.Height();
    const Surface& box = sprites.picItemBox;
    const Surface& drink = sprites.picMountinDew;
    const int boxTop = -box.Height() + TH - 3;
    const int drinkTop = -drink.Height() + TH - 3;
    return {std::min(0, -4), std::min(boxTop, drinkTop), std::max(box.areaWidth(), -4 + drink.areaWidth()),
            std::max(boxTop + box.areaHeight(), drinkTop + drink.areaHeight())};
}

// Around a cell's position, the box every picture of the cell stays inside: its furniture, its tile,
// the body on it (including the drinking body moved left at the grid's edge, and the body half way
// through a walk) and the 100-pixel walls over the back cells; a few pixels more for steps that round.
CellBox pictureBox(const SpriteSet& sprites) {
    const CellBox furniture = furnitureBox(sprites);
    int bodyWidth = 0;
    int bodyHeight = 0;
    for (const Surface* body : {&sprites.picBodyUp, &sprites.picBodyDown, &sprites.picBodyLeft,
                                &sprites.picBodyRight, &sprites.picBodyUpDrink, &sprites.picBodyDrinkDown,
                                &sprites.picBodyLeftDrink, &sprites.picBodyDrinkRight}) {
        bodyWidth = std::max(bodyWidth, body->Width());
        bodyHeight = std::max(bodyHeight, body->Height());
    }
    const int TW = sprites.picTile1.Width();
    const int TH = sprites.picTile1.Height();
    // The body stands 7 pixels in and its feet 19 below the tile's top; a drinking turn at the left edge
    // moves it up to 14 pixels left, a walk's first frame up to 18 pixels higher.
    const int bodyTop = bodyHeight - TH + 10 + 18;
    constexpr int slack = 1;
    return {-std::max(-furniture.left, 7) - slack, -std::max({-furniture.top, 100, bodyTop}) - slack,
            std::max({furniture.right, TW, 7 + bodyWidth}) + slack,
            std::max({furniture.bottom, TH, 19}) + slack};
}

PicturePoint firstCell(const Room& room) {
    return {room.TileX.at(1), room.TileY.at(1)};
}

}  // namespace

void DrawRoomBackground(const Room& room, const SpriteSet& sprites, const Surface& floorTile,
                        Surface& target) {
    target.fill(0);
    if (room.TileCount < 1 || !room.TileX.contains(1)) {
        return;
    }
    const int columns = room.MapWidth;
    const CellStep step = CellStepOf(sprites.picTile1);
    const Area area = target.rect();
    const auto index = [&](int row, int column) { return (row - 1) * columns + column; };

    ForEachCellMeeting(area, firstCell(room), step, tileBox(sprites), room.MapGrid.rows(), columns,
                       [&](int row, int column) {
                           const int n = index(row, column);
                           if (room.MapGrid.at(row, column) == GridCode::Floor && room.TileX.contains(n)) {
                               DrawMasked(target, room.TileX.at(n), room.TileY.at(n), floorTile,
                                          sprites.PicTile1Mask);
                           }
                       });
    try {
        DrawWallEdgesOn(room, target);
        PaintWallpaperOn(room, target);
    } catch (const OverflowError&) {
        // The walls stop where the build's stopped.
    }
    ForEachCellMeeting(area, firstCell(room), step, furnitureBox(sprites), room.FurniGrid.rows(), columns,
                       [&](int row, int column) {
                           const int n = index(row, column);
                           if (!room.FurniX.contains(n)) {
                               return;
                           }
                           if (const std::optional<FurnitureSprite> piece =
                                   FurnitureSpriteOf(sprites, room.FurniGrid.at(row, column))) {
                               DrawMasked(target, room.FurniX.at(n), room.FurniY.at(n), piece->sprite,
                                          piece->mask);
                           }
                       });
}

void DrawRoomCharacter(const Room& room, const SpriteSet& sprites, Surface& stage, const Surface& background,
                       std::optional<GridCell> character) {
    if (!character) {
        return;
    }
    if (const std::optional<BodySprite> body =
            SelectBodySprite(sprites, room.Facing, room.IsDrinking != False)) {
        DrawMasked(stage, room.CharX, room.CharY, body->sprite, body->mask);
    }
    CoverWithFurnitureInFrontOn(room, sprites, stage, background, character->column, character->row);
}

void DrawRoomPicture(const Room& room, const SpriteSet& sprites, const Surface& floorTile, Surface& target,
                     std::optional<GridCell> character) {
    DrawRoomBackground(room, sprites, floorTile, target);
    // Away from the body the stage is its background: the cover only puts back what is there.
    const Area held = target.rect();
    const bool bodyMeets =
        room.CharX < held.right &&
        room.CharY<held.bottom&& static_cast<long long>(room.CharX) + room.CharWidth> held.left &&
        static_cast<long long>(room.CharY) + room.CharHeight > held.top;
    if (character && bodyMeets) {
        const Surface background = target;
        DrawRoomCharacter(room, sprites, target, background, character);
    }
}

bool RoomPictureMeets(const Room& room, const SpriteSet& sprites, Area area) {
    if (room.TileCount < 1 || !room.TileX.contains(1)) {
        return false;
    }
    bool meets = false;
    ForEachCellMeeting(area, firstCell(room), CellStepOf(sprites.picTile1), pictureBox(sprites),
                       room.MapGrid.rows(), room.MapWidth, [&](int, int) { meets = true; });
    return meets;
}

Area CellPicturesArea(const Room& room, const SpriteSet& sprites, GridCell cell) {
    if (cell.row < 1 || cell.column < 1 || cell.column > room.MapWidth) {
        return {};
    }
    const long long n = static_cast<long long>(cell.row - 1) * room.MapWidth + cell.column;
    if (n > room.TileX.size()) {
        return {};
    }
    const int x = room.TileX.at(static_cast<int>(n));
    const int y = room.TileY.at(static_cast<int>(n));
    const CellBox tile = tileBox(sprites);
    const CellBox furniture = furnitureBox(sprites);
    const auto at = [](int base, int offset) {
        return static_cast<int>(
            std::clamp<long long>(static_cast<long long>(base) + offset, INT32_MIN / 2, INT32_MAX / 2));
    };
    return {at(x, std::min(tile.left, furniture.left)), at(y, std::min(tile.top, furniture.top)),
            at(x, std::max(tile.right, furniture.right)), at(y, std::max(tile.bottom, furniture.bottom))};
}

Area RoomPictureBounds(const Room& room, const SpriteSet& sprites) {
    const int rows = room.MapGrid.rows();
    const int columns = room.MapWidth;
    if (rows < 1 || columns < 1 || !room.TileX.contains(rows * columns)) {
        return {};
    }
    // The extreme cells: the leftmost is the first of the last row, the rightmost the last of the first
    // row, the highest the first cell, the lowest the last; the steps may round a pixel either way.
    long long left = 0, top = 0, right = 0, bottom = 0;
    bool any = false;
    for (const GridCell cell :
         {GridCell{1, 1}, GridCell{1, columns}, GridCell{rows, 1}, GridCell{rows, columns}}) {
        const int n = (cell.row - 1) * columns + cell.column;
        const long long x = room.TileX.at(n);
        const long long y = room.TileY.at(n);
        left = any ? std::min(left, x) : x;
        right = any ? std::max(right, x) : x;
        top = any ? std::min(top, y) : y;
        bottom = any ? std::max(bottom, y) : y;
        any = true;
    }
    const CellBox box = pictureBox(sprites);
    const auto clamp = [](long long value) {
        return static_cast<int>(std::clamp<long long>(value, INT32_MIN / 2, INT32_MAX / 2));
    };
    return {clamp(left + box.left), clamp(top + box.top), clamp(right + box.right),
            clamp(bottom + box.bottom)};
}

}  // namespace toval
