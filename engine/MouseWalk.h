#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "GridCell.h"
#include "Host.h"
#include "Room.h"
#include "SpriteSet.h"

namespace toval {

// One move of a walk by mouse: the keys that make it and the character's cell before it and after
// it. A straight move or a turn is an arrow key alone, a diagonal step a chord of two, Enter alone
// uses a drink machine.
struct PlannedMove {
    int first = 0;   // the key that goes down first
    int second = 0;  // the chord's key that goes down second; 0 for a key alone
    GridCell from;
    GridCell to;

    // The keys as the key buffer holds them at the release: "39;" is Right alone, "37;38;" Left then Up.
    std::string KeyBuffer() const;
    friend bool operator==(const PlannedMove&, const PlannedMove&) = default;
};

// The moves of a click on a cell of the room, from the character's cell:
// - a cell it can reach: a shortest path of its own moves there (see Reach);
// - a drink machine: a shortest path to the free cell in front of it nearest to the character, a turn
//   to face the machine, and Enter;
// - any other cell (furniture, no way through): a shortest path to the reachable cell nearest to it,
//   then a turn toward it where the arrow key toward it turns rather than walks; only that turn when
//   nothing nearer can be reached.
// Each move is one key or a chord: a straight move is the arrow key of its direction; a diagonal step is
// the chord whose second key names the way the character moves on the screen (Left then Up steps up,
// Down then Left steps left, Right then Down steps down, Up then Right steps right), so the character
// faces that way. No moves without a character or on its own cell.
std::vector<PlannedMove> PlanMouseWalk(const Room& room, GridCell clicked);

// A walk by mouse under way: the planned moves, played one at a time through the key dispatcher, as
// the keys would play them.
class MouseWalk {
public:
    MouseWalk() = default;
    // Plans the walk of a click on a cell in the room as it is now.
    MouseWalk(const Room& room, GridCell clicked);

    const std::vector<PlannedMove>& moves() const { return moves_; }
    // No move is left to play.
    bool done() const { return next_ >= moves_.size(); }

    // Plays the next move: puts its keys in the main window's key buffer and hands it to DispatchKeys,
    // which makes the move exactly as a key release with those keys in the buffer would, and empties
    // it, so that keys going down during the move are dropped as during any action. Returns when the
    // move is over. Plays nothing and answers false when the walk is done, or while an action is under
    // way (the move waits for the next call), and ends the walk when the character is no longer where
    // the walk brought it, a new room was built, or the main window is closed.
    bool Step(Room& room, Host& host, std::string& KeyBuffer);

    // Ends the walk: no further move is played.
    void Stop() { next_ = moves_.size(); }

private:
    std::vector<PlannedMove> moves_;
    std::size_t next_ = 0;
    std::uint32_t buildCount_ = 0;
};

// True for the keys that end a walk by mouse when they go down: the arrows and Enter.
bool StopsMouseWalk(int code);

// The walk of a left click at the point (x, y) of the stage's drawing area: to the floor cell shown
// there (PickCell); no moves where no floor cell is shown.
MouseWalk ClickOnStage(const Room& room, const SpriteSet& sprites, int x, int y);

}  // namespace toval
