#include "MouseWalk.h"

#include <array>
#include <cstdlib>
#include <optional>

#include "KeyDispatch.h"
#include "Keys.h"
#include "PathFinding.h"
#include "Picking.h"

namespace toval {

namespace {

// The arrow key that moves one cell by (rowStep, columnStep) in the grid, for a straight move.
int arrowKey(int rowStep, int columnStep) {
    if (rowStep < 0)
        return KeyCode::Up;
    if (rowStep > 0)
        return KeyCode::Down;
    return columnStep < 0 ? KeyCode::Left : KeyCode::Right;
}

// The move from one cell to a neighbour. A diagonal of the grid is straight up, down, left or right on
// the screen, and the one key of its chord named after that way goes down second, so the character
// faces it: Up+Left steps up, Left+Down left, Right+Down down, Up+Right right.
PlannedMove moveBetween(GridCell from, GridCell to) {
    const int rowStep = to.row - from.row;
    const int columnStep = to.column - from.column;
    if (rowStep == 0 || columnStep == 0) {
        return {arrowKey(rowStep, columnStep), 0, from, to};
    }
    const bool screenVertical = rowStep == columnStep;
    const int second = screenVertical ? arrowKey(rowStep, 0) : arrowKey(0, columnStep);
    const int first = screenVertical ? arrowKey(0, columnStep) : arrowKey(rowStep, 0);
    return {first, second, from, to};
}

// The facing the character has after a move: that of the key that went down last.
std::int32_t facingAfter(const PlannedMove& move) {
    return FacingOfKey(move.second != 0 ? move.second : move.first);
}

// The arrow key that turns the character at `at` toward `target` without moving it, if there is one:
// the key of the larger of the row and column distances (on a grid diagonal, the key the diagonal
// step would face), or else of the other, whichever points at a cell that cannot be entered or off
// the room, where the key turns rather than walks.
std::optional<int> turnKeyToward(const Room& room, GridCell at, GridCell target) {
    const int rowStep = target.row > at.row ? 1 : target.row < at.row ? -1 : 0;
    const int columnStep = target.column > at.column ? 1 : target.column < at.column ? -1 : 0;
    const int rowDistance = std::abs(target.row - at.row);
    const int columnDistance = std::abs(target.column - at.column);
    bool rowFirst = rowDistance > columnDistance;
    if (rowDistance == columnDistance) {
        // Where a diagonal step would face: up for Up+Left, down for Right+Down; left, right otherwise.
        rowFirst = rowStep == columnStep;
    }
    const std::array<GridCell, 2> steps = {rowFirst ? GridCell{rowStep, 0} : GridCell{0, columnStep},
                                           rowFirst ? GridCell{0, columnStep} : GridCell{rowStep, 0}};
    for (const GridCell step : steps) {
        if (step.row == 0 && step.column == 0) {
            continue;
        }
        if (!CanEnter(room, {at.row + step.row, at.column + step.column})) {
            return arrowKey(step.row, step.column);
        }
    }
    return std::nullopt;
}

// The free cell in front of a drink machine nearest to the character: one of its four neighbours
// from which facing the machine uses it.
std::optional<GridCell> frontOfMachine(const Reach& reach, GridCell machine) {
    std::optional<GridCell> front;
    int fewest = -1;
    // In row order, so that of two fronts as near the first is taken.
    for (const GridCell step : {GridCell{-1, 0}, GridCell{0, -1}, GridCell{0, 1}, GridCell{1, 0}}) {
        const GridCell cell{machine.row + step.row, machine.column + step.column};
        const int moves = reach.Moves(cell);
        if (moves >= 0 && (fewest < 0 || moves < fewest)) {
            front = cell;
            fewest = moves;
        }
    }
    return front;
}

bool isDrinkMachine(const Room& room, GridCell cell) {
    return room.FurniGrid.contains(cell.row, cell.column) &&
           IsDrinkMachine(room.FurniGrid.at(cell.row, cell.column).text()) != False;
}

}  // namespace

std::string PlannedMove::KeyBuffer() const {
    std::string buffer;
    KeyDown(buffer, first);
    if (second != 0) {
        KeyDown(buffer, second);
    }
    return buffer;
}

std::vector<PlannedMove> PlanMouseWalk(const Room& room, GridCell clicked) {
    const std::optional<GridCell> start = CharacterCell(room);
    if (!start || clicked == *start) {
        return {};
    }
    const Reach reach(room, *start);
    const bool machine = isDrinkMachine(room, clicked);
    const std::optional<GridCell> front = machine ? frontOfMachine(reach, clicked) : std::nullopt;
    const GridCell goal = front ? *front : reach.NearestTo(clicked);

    const std::vector<GridCell> path = reach.PathTo(goal);
    std::vector<PlannedMove> moves;
    moves.reserve(path.size() + 2);
    GridCell at = *start;
    std::int32_t facing = room.Facing;
    for (const GridCell cell : path) {
        moves.push_back(moveBetween(at, cell));
        facing = facingAfter(moves.back());
        at = cell;
    }
    if (at != clicked) {
        if (const std::optional<int> key = turnKeyToward(room, at, clicked);
            key && FacingOfKey(*key) != facing) {
            moves.push_back({*key, 0, at, at});
        }
    }
    if (front) {
        moves.push_back({KeyCode::Enter, 0, at, at});
    }
    return moves;
}

MouseWalk::MouseWalk(const Room& room, GridCell clicked)
    : moves_(PlanMouseWalk(room, clicked)), buildCount_(room.BuildCount) {}

bool MouseWalk::Step(Room& room, Host& host, std::string& KeyBuffer) {
    if (done() || room.IsDispatching != False || room.IsWalking != False) {
        return false;
    }
    const PlannedMove& move = moves_[next_];
    if (room.BuildCount != buildCount_ || host.Stage() == nullptr || CharacterCell(room) != move.from) {
        Stop();
        return false;
    }
    ++next_;
    KeyBuffer = move.KeyBuffer();
    DispatchKeys(room, host, KeyBuffer);
    return true;
}

bool StopsMouseWalk(int code) {
    return code == KeyCode::Enter || (code >= KeyCode::Left && code <= KeyCode::Down);
}

MouseWalk ClickOnStage(const Room& room, const SpriteSet& sprites, int x, int y) {
    const std::optional<GridCell> cell = PickCell(room, sprites, x, y);
    return cell ? MouseWalk(room, *cell) : MouseWalk();
}

}  // namespace toval
