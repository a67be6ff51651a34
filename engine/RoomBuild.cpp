#include "RoomBuild.h"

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

void PlaceCharacter(Room& room, Host& host) {
    Surface& stage = StageOf(host);
    const SpriteSet& sprites = host.Sprites();
    const Surface& body = sprites.picBodyRight;
    const int TH = sprites.picTile1.Height();
    for (int row = 1; row <= room.CharGrid.rows(); ++row) {
        for (int column = 1; column <= room.MapWidth; ++column) {
            if (!(room.CharGrid.at(row, column) == GridCode::Character)) {
                continue;
            }
            // The feet stand 19 pixels below the top of the cell's tile surface, 7 pixels in.
            const int n = TileIndex(room, row, column);
            room.CharX = room.TileX.at(n) + 7;
            room.CharY = room.TileY.at(n) - (body.Height() - TH) - 10;
            DrawMasked(stage, room.CharX, room.CharY, body, sprites.picBodyRightMask);
            room.CharWidth = body.Width();
            room.CharHeight = body.Height();
            room.Facing = FacingRight;
            // The furniture in front of the cell covers the body, as after the character's first move.
            CoverWithFurnitureInFront(room, host, column, row);
        }
    }
}

}  // namespace toval
