#include "RoomBuild.h"

#include <algorithm>
#include <optional>

#include "DrawMasked.h"
#include "Floor.h"
#include "FloorEdges.h"
#include "Furniture.h"
#include "FurnitureOverlap.h"
#include "Walls.h"

namespace toval {

void BuildRoom(Room& room, Host& host) {
    // A new room starts from a black stage, as in a new main window, under the window's own title.
    if (Surface* stage = host.Stage()) {
        stage->fill(0);
    }
    host.SetCaption(MainTitle);
    DrawFloor(room, host);
    PutWallsOnFloorEdges(room, host.Sprites());
    try {
        DrawWalls(room, host);
    } catch (const OverflowError&) {
        // Only corners far off the stage overflow the walls' 16-bit arithmetic; the walls then stop
        // where they got to, and the room is still built.
    }
    DrawFurniture(room, host);
    SnapshotOf(host) = StageOf(host);
    PlaceCharacter(room, host);
    host.ShowMainWindow();
}

PicturePoint CharacterOffset(const SpriteSet& sprites) {
    return {7, -(sprites.picBodyRight.Height() - sprites.picTile1.Height()) - 10};
}

void PlaceCharacter(Room& room, Host& host) {
    Surface& stage = StageOf(host);
    const SpriteSet& sprites = host.Sprites();
    const Surface& body = sprites.picBodyRight;
    const PicturePoint offset = CharacterOffset(sprites);
    // The grid keeps its "O" cells, so only those are visited, in row order, up to the Map's width.
    // A Char grid narrower than that cannot be read past its first row's end: the cells of that row
    // before it are placed, then the read fails there.
    const Grid& chars = room.CharGrid;
    const int readable = std::min<int>(room.MapWidth, chars.columns());
    const int lastRow = readable < room.MapWidth ? std::min(1, chars.rows()) : chars.rows();
    for (std::optional<GridCell> cell = chars.NextO(1, 1, readable); cell && cell->row <= lastRow;
         cell = chars.NextO(cell->row, cell->column + 1, readable)) {
        const auto [row, column] = *cell;
        const int n = TileIndex(room, row, column);
        room.CharX = room.TileX.at(n) + offset.x;
        room.CharY = room.TileY.at(n) + offset.y;
        DrawMasked(stage, room.CharX, room.CharY, body, sprites.picBodyRightMask);
        room.CharWidth = body.Width();
        room.CharHeight = body.Height();
        room.Facing = FacingRight;
        // The furniture in front of the cell covers the body, as after the character's first move.
        CoverWithFurnitureInFront(room, host, column, row);
    }
    if (readable < room.MapWidth && chars.rows() >= 1) {
        static_cast<void>(chars.at(1, readable + 1));
    }
}

}  // namespace toval
