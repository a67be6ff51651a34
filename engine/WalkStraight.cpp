#include "WalkStraight.h"

#include <array>
#include <cstdint>

#include "ActionWatch.h"
#include "BodySprites.h"
#include "FurnitureOverlap.h"
#include "ResumeNext.h"

namespace toval {

namespace {

// One arrow key's move: which way the character then faces and where its next cell lies.
struct StraightMove {
    const Boolean& flag;
    Direction d;
    int rowStep;
    int columnStep;
};

// The target cell lies inside the grid: only the coordinate that moves is tested.
bool insideGrid(const Room& room, const StraightMove& move, int targetRow, int targetColumn) {
    switch (move.d) {
        case FacingRight:
            return targetColumn <= room.MapWidth;
        case FacingLeft:
            return targetColumn >= 1;
        case FacingUp:
            return targetRow >= 1;
        default:
            return targetRow <= room.MapGrid.rows();
    }
}

// The values a walk keeps across its yields; everything else is read from the room afresh.
struct WalkLocals {
    std::int16_t StepFrames = 3;
    float StepX = static_cast<float>(6.0 / StepFrames);   // pixels per step frame, across
    float StepY = static_cast<float>(18.0 / StepFrames);  // and down
    float FrameClock = 0.0f;
    std::int16_t FrameNo = 0;
    std::int16_t t = 0;  // the target cell's index
};

// Frame 1 jumps the character onto the target cell; frames 2 to 4 slide it StepX right and StepY down.
void drawWalkFrame(Room& room, Host& host, const WalkLocals& walk, Direction d) {
    EraseCharacter(room, host);
    if (walk.FrameNo == 1) {
        const double H = PlainBodySprite(host.Sprites(), d).Height();
        ResumeNext([&] { room.CharX = ToLong(room.TileX.at(walk.t) + static_cast<double>(walk.StepX)); });
        ResumeNext([&] { room.CharY = ToLong(room.TileY.at(walk.t) - H + static_cast<double>(walk.StepY)); });
        room.IsShiftedAtLeftEdge = False;
        if (d == FacingLeft && room.IsDrinking != False) {
            // The wider drinking body is drawn further left and a pixel lower.
            ResumeNext([&] { room.CharX = ToLong(room.CharX - 5.0); });
            ResumeNext([&] { room.CharY = ToLong(room.CharY + 1.0); });
        }
        DrawBody(room, host, d);
        room.Facing = d;
        SetBodyMetrics(room, host);
    } else {
        ResumeNext([&] { room.CharX = ToLong(room.CharX + static_cast<double>(walk.StepX)); });
        ResumeNext([&] { room.CharY = ToLong(room.CharY + static_cast<double>(walk.StepY)); });
        DrawBody(room, host, d);
    }
}

// The busy loop of a walk: a frame every time the clock reaches 1, a yield on every pass. Returns
// false when the walk has to end because the room changed under it.
bool runFrames(Room& room, Host& host, WalkLocals& walk, Direction d, ActionWatch& watch) {
    while (walk.FrameNo <= walk.StepFrames) {
        walk.FrameClock = walk.FrameClock + room.AnimSpeed;
        if (walk.FrameClock >= 1.0f) {
            ++walk.FrameNo;
            drawWalkFrame(room, host, walk, d);
            walk.FrameClock = 0.0f;
        }
        if (!watch.YieldIntact()) {
            return false;
        }
    }
    return true;
}

// Draws the character facing d where it stands, and records the new facing.
void turn(Room& room, Host& host, Direction d) {
    EraseCharacter(room, host);
    DrawBody(room, host, d);
    room.Facing = d;
    SetBodyMetrics(room, host);
}

}  // namespace

void WalkStraight(Room& room, Host& host, const Boolean& MoveLeft, const Boolean& MoveRight,
                  const Boolean& MoveUp, const Boolean& MoveDown) {
    const std::array<StraightMove, 4> moves = {{
        {MoveRight, FacingRight, 0, 1},
        {MoveLeft, FacingLeft, 0, -1},
        {MoveUp, FacingUp, -1, 0},
        {MoveDown, FacingDown, 1, 0},
    }};
    ActionWatch watch(room, host);
    WalkLocals walk;
    bool intact = true;

    // Every cell is visited in reading order and every "O" met moves; a cell without one does
    // nothing, and once a walk is under way nothing further does, so the visit goes from one "O" to
    // the next and stops there.
    const int rows = room.CharGrid.rows();
    const int columns = room.MapWidth;
    for (std::optional<GridCell> at = room.CharGrid.NextO(1, 1, columns); at && at->row <= rows && intact;
         at = room.CharGrid.NextO(at->row, at->column + 1, columns)) {
        if (room.IsWalking != False) {
            break;
        }
        const int row = at->row;
        const int column = at->column;
        const StraightMove* move = nullptr;
        for (const StraightMove& candidate : moves) {
            if (candidate.flag == True) {
                move = &candidate;
                break;
            }
        }
        if (move == nullptr) {
            continue;
        }
        const Direction d = move->d;
        const int targetRow = row + move->rowStep;
        const int targetColumn = column + move->columnStep;

        if (d == FacingRight) {
            room.IsWalking = True;
        }
        if (!insideGrid(room, *move, targetRow, targetColumn)) {
            // The edge of the grid: face it, and stay.
            if (room.Facing != d) {
                EraseCharacter(room, host);
                if (d == FacingLeft && room.IsDrinking != False && room.IsShiftedAtLeftEdge == False) {
                    // The wider drinking body stands 6 pixels left of its place on the cell, once.
                    ResumeNext([&] { room.CharX = ToLong(room.CharX - 6.0); });
                    room.IsShiftedAtLeftEdge = True;
                }
                DrawBody(room, host, d);
            }
            room.Facing = d;
            SetBodyMetrics(room, host);
            RepaintFurnitureOverlap(room, host, static_cast<std::int16_t>(column),
                                    static_cast<std::int16_t>(row));
            intact = watch.Intact();
            continue;
        }
        if (d != FacingRight) {
            room.IsWalking = True;
        }

        bool walkable = false;
        if (!ResumeNext([&] { walkable = IsWalkable(room, targetColumn, targetRow) != False; })) {
            continue;  // the cell could not be tested: the statement is skipped
        }
        if (!walkable) {
            // Blocked: turn toward the cell unless already facing it, and leave.
            if (room.Facing != d) {
                turn(room, host, d);
                RepaintFurnitureOverlap(room, host, static_cast<std::int16_t>(column),
                                        static_cast<std::int16_t>(row));
                host.RefreshStage();
            }
            room.IsWalking = False;
            return;
        }

        ResumeNext([&] { room.CharGrid.set(row, column, Cell(GridCode::Left)); });
        ResumeNext([&] { room.CharGrid.set(targetRow, targetColumn, Cell(GridCode::Character)); });
        ResumeNext([&] { walk.t = TileIndex(room, targetRow, targetColumn); });
        intact = runFrames(room, host, walk, d, watch);
        if (intact) {
            RepaintFurnitureOverlap(room, host, static_cast<std::int16_t>(targetColumn),
                                    static_cast<std::int16_t>(targetRow));
            intact = watch.Intact();
        }
    }

    host.Yield();
    room.IsWalking = False;
    host.RefreshStage();
}

}  // namespace toval
