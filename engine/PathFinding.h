#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "GridCell.h"
#include "Room.h"

namespace toval {

// True when the character may enter the cell: it lies inside the room and IsWalkable holds for it
// (free floor).
bool CanEnter(const Room& room, GridCell cell);

// Every cell the character can reach from one cell by its own moves, with the fewest moves to each.
// A move is a straight one to one of the four neighbours (an arrow key's walk) or a diagonal step
// (a chord's), and a diagonal step only where both cells beside it can be entered too, so that a
// path never squeezes between two pieces of furniture or round a corner. Found breadth first, in
// time and memory linear in the room's cells.
class Reach {
public:
    // Nothing is reachable from a cell outside the room, not even that cell.
    Reach(const Room& room, GridCell from);

    GridCell from() const { return from_; }
    // The fewest moves from the start to the cell, 0 for the start itself; -1 when it cannot be reached.
    int Moves(GridCell cell) const;

    // The reachable cell nearest to target: the fewest grid steps between the two (the larger of the
    // row and the column distance, the moves it would take on open floor), then the fewest moves from
    // the start, then the fewest straight steps between the two (so that a cell beside the target
    // comes before one diagonal to it), then the first in row order. The start when nothing is
    // reachable.
    GridCell NearestTo(GridCell target) const;

    // A shortest path from the start to a reachable cell: the cell the character stands on after each
    // move, the goal last. Of all the shortest paths it takes the one that stays nearest the straight
    // line from the start to the goal (the least sum of its cells' distances from the line), and where
    // two ways on are as near, it moves straight before it steps diagonally. On open floor every cell
    // it passes is the cell of its row (or column) nearest to the line. Found over the cells of the
    // shortest paths alone. Empty for the start itself and for a cell that cannot be reached.
    std::vector<GridCell> PathTo(GridCell goal) const;

private:
    // One of the eight moves: its step in the grid, and as offsets of a cell's index its target and
    // the two cells beside it that must be open too (for a straight move, the target twice).
    struct Step {
        int row;
        int column;
        int offset;
        int sideA;
        int sideB;
    };

    // Cells by their place in a grid with a border of closed cells all round, so that a neighbour's
    // index needs no bounds test.
    int index(GridCell cell) const { return cell.row * stride_ + cell.column; }
    GridCell cellAt(int index) const { return {index / stride_, index % stride_}; }
    bool inside(GridCell cell) const {
        return cell.row >= 1 && cell.column >= 1 && cell.row <= rows_ && cell.column <= columns_;
    }
    bool open(int index) const { return open_[static_cast<std::size_t>(index)] != 0; }
    // The move by step from the cell at index is one of the character's own.
    bool canStep(int index, const Step& step) const {
        return open(index + step.offset) && open(index + step.sideA) && open(index + step.sideB);
    }
    std::int32_t& moves(int index) { return moves_[static_cast<std::size_t>(index)]; }
    std::int32_t moves(int index) const { return moves_[static_cast<std::size_t>(index)]; }

    GridCell from_;
    int rows_ = 0;
    int columns_ = 0;
    int stride_ = 1;
    // Straight moves first; step k ^ 1 undoes step k.
    std::array<Step, 8> steps_{};
    std::vector<std::uint8_t> open_;   // 1 where the cell can be entered
    std::vector<std::int32_t> moves_;  // fewest moves from the start, -1 unreached
    std::vector<std::int32_t> order_;  // the reached cells by their moves, the start first
};

}  // namespace toval
