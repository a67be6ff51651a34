#include "PathFinding.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <tuple>

namespace toval {

bool CanEnter(const Room& room, GridCell cell) {
    // The keys test a target against the Map's rows and width before IsWalkable; a grid that does not
    // reach the cell (after a Run that failed half way) cannot be entered.
    return cell.row >= 1 && cell.column >= 1 && cell.row <= room.MapGrid.rows() &&
           cell.column <= room.MapWidth && room.FurniGrid.contains(cell.row, cell.column) &&
           room.MapGrid.contains(cell.row, cell.column) && IsWalkable(room, cell.column, cell.row) != False;
}

Reach::Reach(const Room& room, GridCell from)
    : from_(from), rows_(room.MapGrid.rows()), columns_(room.MapWidth), stride_(room.MapWidth + 2) {
    if (rows_ < 1 || columns_ < 1 || !inside(from)) {
        rows_ = columns_ = 0;
        return;
    }
    constexpr std::array<GridCell, 8> grid = {
        {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, 1}, {-1, 1}, {1, -1}}};
    for (std::size_t k = 0; k < grid.size(); ++k) {
        const int offset = grid[k].row * stride_ + grid[k].column;
        // A diagonal step passes between the two cells beside it.
        const bool diagonal = grid[k].row != 0 && grid[k].column != 0;
        steps_[k] = {grid[k].row, grid[k].column, offset, diagonal ? grid[k].row * stride_ : offset,
                     diagonal ? grid[k].column : offset};
    }

    const std::size_t cells = static_cast<std::size_t>(rows_ + 2) * static_cast<std::size_t>(stride_);
    open_.assign(cells, 0);
    moves_.assign(cells, -1);
    for (int row = 1; row <= rows_; ++row) {
        for (int column = 1; column <= columns_; ++column) {
            open_[static_cast<std::size_t>(index({row, column}))] = CanEnter(room, {row, column}) ? 1 : 0;
        }
    }

    // Breadth first: every move costs one, so cells leave the queue by their fewest moves.
    order_.reserve(cells);
    order_.push_back(index(from));
    moves(index(from)) = 0;
    for (std::size_t next = 0; next < order_.size(); ++next) {
        const int at = order_[next];
        const std::int32_t movesThere = moves(at) + 1;
        for (const Step& step : steps_) {
            const int to = at + step.offset;
            if (moves(to) < 0 && canStep(at, step)) {
                moves(to) = movesThere;
                order_.push_back(to);
            }
        }
    }
}

int Reach::Moves(GridCell cell) const {
    return inside(cell) ? moves_[static_cast<std::size_t>(index(cell))] : -1;
}

GridCell Reach::NearestTo(GridCell target) const {
    if (Moves(target) >= 0) {
        return target;
    }
    GridCell nearest = from_;
    std::tuple<int, int, int, int> best{-1, 0, 0, 0};
    for (const int at : order_) {
        const GridCell cell = cellAt(at);
        const int rowDistance = std::abs(cell.row - target.row);
        const int columnDistance = std::abs(cell.column - target.column);
        const std::tuple<int, int, int, int> rank{std::max(rowDistance, columnDistance),
                                                  moves_[static_cast<std::size_t>(at)],
                                                  rowDistance + columnDistance, at};
        if (std::get<0>(best) < 0 || rank < best) {
            best = rank;
            nearest = cell;
        }
    }
    return nearest;
}

std::vector<GridCell> Reach::PathTo(GridCell goal) const {
    const int count = Moves(goal);
    if (count <= 0) {
        return {};
    }
    // Back from the goal, each time to a neighbour one move nearer the start: the one whose step goes
    // most nearly the way of the last step (at first, the way to the start), straight steps before
    // diagonal ones where two go as nearly. The path runs in straight lines and turns little.
    std::vector<GridCell> path(static_cast<std::size_t>(count));
    int at = index(goal);
    GridCell way{from_.row - goal.row, from_.column - goal.column};
    std::size_t last = steps_.size();
    for (int k = count; k >= 1; --k) {
        path[static_cast<std::size_t>(k - 1)] = cellAt(at);
        // The move from a neighbour to this cell is the reverse of the step there.
        const auto nearer = [&](std::size_t s) {
            const int to = at + steps_[s].offset;
            return moves(to) == k - 1 && canStep(to, steps_[s ^ 1]);
        };
        // Going on the same way is as near as a step can go.
        std::size_t best = steps_.size();
        if (last < steps_.size() && nearer(last)) {
            best = last;
        } else {
            int bestAlignment = 0;
            for (std::size_t s = 0; s < steps_.size(); ++s) {
                const int alignment = steps_[s].row * way.row + steps_[s].column * way.column;
                if ((best == steps_.size() || alignment > bestAlignment) && nearer(s)) {
                    best = s;
                    bestAlignment = alignment;
                }
            }
        }
        if (best == steps_.size()) {
            return {};  // cannot happen: every reached cell was reached from one a move nearer
        }
        at += steps_[best].offset;
        way = {steps_[best].row, steps_[best].column};
        last = best;
    }
    return path;
}

}  // namespace toval
