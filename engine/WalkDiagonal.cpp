#include "WalkDiagonal.h"

#include <array>

#include "ActionWatch.h"
#include "BodySprites.h"
#include "FurnitureOverlap.h"
#include "Keys.h"
#include "ResumeNext.h"

namespace toval {

namespace {

// One chord: its flag, its target's offset, and whether the step recomputes CharY (a step straight up
// or down on the stage) or CharX (straight left or right).
struct DiagonalMove {
    const Boolean& flag;
    int rowStep;
    int columnStep;
    bool recomputesY;
};

}  // namespace

void WalkDiagonal(Room& room, Host& host, const Boolean& UpLeft, const Boolean& LeftDown,
                  const Boolean& UpRight, const Boolean& RightDown, const std::int16_t& second) {
    // The order in which the flags are examined.
    const std::array<DiagonalMove, 4> chords = {{
        {UpLeft, -1, -1, true},
        {LeftDown, 1, -1, false},
        {RightDown, 1, 1, true},
        {UpRight, -1, 1, false},
    }};
    std::int16_t targetRow = 0;
    std::int16_t targetColumn = 0;

    const int rows = room.MapGrid.rows();
    const int columns = room.MapWidth;
    // Only the first character in row order moves.
    const std::optional<GridCell> found = CharacterCell(room);
    if (found) {
        const int row = found->row;
        const int column = found->column;
        const DiagonalMove* chord = nullptr;
        for (const DiagonalMove& candidate : chords) {
            if (candidate.flag != False) {
                chord = &candidate;
                break;
            }
        }
        if (chord != nullptr) {
            const int toRow = row + chord->rowStep;
            const int toColumn = column + chord->columnStep;
            if (toRow < 1 || toRow > rows || toColumn < 1 || toColumn > columns) {
                return;
            }
            // A cell the grids cannot answer for counts as blocked.
            bool walkable = false;
            ResumeNext([&] { walkable = IsWalkable(room, toColumn, toRow) != False; });
            if (!walkable) {
                return;
            }
            targetRow = static_cast<std::int16_t>(toRow);
            targetColumn = static_cast<std::int16_t>(toColumn);

            ResumeNext([&] { room.CharGrid.set(row, column, Cell(GridCode::Left)); });
            ResumeNext([&] { room.CharGrid.set(toRow, toColumn, Cell(GridCode::Character)); });
            std::int16_t t = 0;
            ResumeNext([&] { t = TileIndex(room, toRow, toColumn); });
            EraseCharacter(room, host);
            if (chord->recomputesY) {
                // Half a tile below the cell's top, less the height of the body still in use.
                const double H = host.Sprites().picTile1.Height();
                ResumeNext([&] { room.CharY = ToLong(H / 2 + room.TileY.at(t) - room.CharHeight + 7); });
            } else {
                ResumeNext([&] { room.CharX = ToLong(room.TileX.at(t) + 7.0); });
                room.IsShiftedAtLeftEdge = False;
            }
        }
    }

    if (!found) {
        return;  // a room without a character: no body to step, turn or repaint
    }
    const std::int32_t facing = FacingOfKey(second);
    if (facing != FacingNone) {
        room.Facing = facing;
        SetBodyMetrics(room, host);
        DrawBody(room, host, room.Facing);
    }
    RepaintFurnitureOverlap(room, host, targetColumn, targetRow);
    host.RefreshStage();
}

}  // namespace toval
