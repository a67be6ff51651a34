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
    // How far a cell lies from the straight line between the start and the goal, as the size of the
    // cross product of the line and the cell's offset from the start: its distance from the line times
    // the line's length, so it ranks cells as their distances do. A step changes it by a fixed amount,
    // so it is carried along from cell to cell; the start and the goal lie on the line.
    const std::int64_t lineRows = goal.row - from_.row;
    const std::int64_t lineColumns = goal.column - from_.column;
    std::array<std::int64_t, 8> crossStep{};
    for (std::size_t s = 0; s < steps_.size(); ++s) {
        crossStep[s] = steps_[s].row * lineColumns - steps_[s].column * lineRows;
    }
    const auto offLine = [](std::int64_t cross) { return cross < 0 ? -cross : cross; };

    // Back from the goal, breadth first over the cells that lie on a shortest path to it (each one move
    // nearer the start than a cell already found), each given the least sum of how far the cells after
    // it lie off the line, over the ways from it to the goal, and the step that sets off on the best of
    // them: of two as near the line, a straight move before a diagonal step. A cell leaves the queue
    // only after every cell one move further on, so its sum is whole by then. Only those cells are
    // visited, and the path then follows the steps from the start.
    constexpr std::int64_t none = -1;
    std::vector<std::int64_t> sumAfter(moves_.size(), none);
    std::vector<std::uint8_t> bestStep(moves_.size(), 0);
    struct Found {
        std::int32_t at;
        std::int64_t cross;
    };
    std::vector<Found> queue;
    queue.reserve(static_cast<std::size_t>(count) + 1);
    queue.push_back({index(goal), 0});
    sumAfter[static_cast<std::size_t>(index(goal))] = 0;
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const auto [at, cross] = queue[next];
        const std::int32_t before = moves(at) - 1;
        if (before < 0) {
            continue;
        }
        const std::int64_t sum = sumAfter[static_cast<std::size_t>(at)] + offLine(cross);
        for (std::size_t s = 0; s < steps_.size(); ++s) {
            // The move from a neighbour to this cell is the reverse of the step there, steps_[s ^ 1]; a
            // straight one needs nothing but this cell open, which it is.
            const int to = at + steps_[s].offset;
            if (moves(to) != before || (s >= 4 && !canStep(to, steps_[s ^ 1]))) {
                continue;
            }
            std::int64_t& best = sumAfter[static_cast<std::size_t>(to)];
            std::uint8_t& step = bestStep[static_cast<std::size_t>(to)];
            if (best == none) {
                queue.push_back({to, cross + crossStep[s]});
            }
            // Straight moves come first among the steps.
            if (best == none || sum < best || (sum == best && (s ^ 1) < step)) {
                best = sum;
                step = static_cast<std::uint8_t>(s ^ 1);
            }
        }
    }

    std::vector<GridCell> path(static_cast<std::size_t>(count));
    int at = index(from_);
    GridCell cell = from_;
    for (GridCell& next : path) {
        const Step& step = steps_[bestStep[static_cast<std::size_t>(at)]];
        at += step.offset;
        cell = {cell.row + step.row, cell.column + step.column};
        next = cell;
    }
    return path;
}

}  // namespace toval
