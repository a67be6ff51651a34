#include "Grid.h"

#include <algorithm>
#include <cstdint>

#include "GridCodes.h"

namespace toval {

// If either count is below 1 both become 0, so Grid(5, 0) reports no rows either.
Grid::Grid(int rows, int columns)
    : rows_(rows > 0 && columns > 0 ? rows : 0),
      columns_(rows > 0 && columns > 0 ? columns : 0),
      cells_(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_)) {}

void Grid::reset(int rows, int columns) {
    rows_ = rows > 0 && columns > 0 ? rows : 0;
    columns_ = rows > 0 && columns > 0 ? columns : 0;
    const std::size_t count = static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_);
    cells_.resize(count);
    // Blocks of a fixed count, which the compiler turns into vector stores, then the cells left.
    constexpr std::size_t block = 16;
    Cell* const to = cells_.data();
    std::size_t k = 0;
    for (; k + block <= count; k += block) {
        for (std::size_t i = 0; i < block; ++i) {
            to[k + i] = Cell();
        }
    }
    for (; k < count; ++k) {
        to[k] = Cell();
    }
    os_.clear();
}

void Grid::throwOutside() {
    throw RangeError("Subscript out of range");
}

void Grid::set(int row, int column, Cell cell) {
    const std::size_t at = offset(row, column);
    const bool was = cells_[at] == GridCode::Character;
    const bool is = cell == GridCode::Character;
    cells_[at] = cell;
    if (was == is) {
        return;
    }
    // A grid is filled in reading order, so a new "O" mostly goes at the end.
    const auto place =
        os_.empty() || os_.back() < at ? os_.end() : std::lower_bound(os_.begin(), os_.end(), at);
    // When "O" is being replaced, its offset is already listed, so the search lands exactly on it
    // and the erase never gets the end.
    if (is) {
        os_.insert(place, at);
    } else {
        os_.erase(place);
    }
}

void Grid::setRow(int row, std::u16string_view line, int count) {
    if (count < 1) {
        return;
    }
    const std::size_t first = offset(row, 1);
    offset(row, count);
    const std::size_t filled = std::min(line.size(), static_cast<std::size_t>(count));
    if (os_.empty() || os_.back() < first) {
        // No "O" at or after the row yet, as in a grid filled row by row: the row's own go at the end.
        // The row is written in one go, then its "O"s are counted, and only a row that has some is
        // read again for them: in the Map, where every floor cell is one, the whole row at once.
        // Blocks of a fixed count, which the compiler turns into vector code, then the cells left.
        constexpr std::size_t block = 16;
        Cell* const to = cells_.data() + first;
        const char16_t* const from = line.data();
        std::size_t os = 0;
        std::size_t k = 0;
        for (; k + block <= filled; k += block) {
            // A copy of the block's characters, which the cells written cannot overlap.
            char16_t chars[block];
            std::copy(from + k, from + k + block, chars);
            std::uint16_t found = 0;
            for (std::size_t i = 0; i < block; ++i) {
                to[k + i] = Cell(chars[i]);
                found += chars[i] == GridCode::Character ? 1 : 0;
            }
            os += found;
        }
        for (; k < filled; ++k) {
            to[k] = Cell(from[k]);
            os += from[k] == GridCode::Character ? 1 : 0;
        }
        std::fill(to + filled, to + count, Cell());
        if (os == filled) {
            const std::size_t end = os_.size();
            os_.resize(end + filled);
            std::size_t* const at = os_.data() + end;
            for (k = 0; k + block <= filled; k += block) {
                for (std::size_t i = 0; i < block; ++i) {
                    at[k + i] = first + k + i;
                }
            }
            for (; k < filled; ++k) {
                at[k] = first + k;
            }
        } else if (os > 0) {
            for (k = 0; k < filled; ++k) {
                if (from[k] == GridCode::Character) {
                    os_.push_back(first + k);
                }
            }
        }
        return;
    }
    for (std::size_t k = 0; k < static_cast<std::size_t>(count); ++k) {
        const Cell cell = k < filled ? Cell(line[k]) : Cell();
        Cell& place = cells_[first + k];
        if (cell == GridCode::Character || place == GridCode::Character) {
            set(row, static_cast<int>(k) + 1, cell);  // keeps the list of "O" cells in order
        } else {
            place = cell;
        }
    }
}

std::optional<GridCell> Grid::NextO(int row, int column, int lastColumn) const {
    lastColumn = std::min(lastColumn, columns_);
    row = std::max(row, 1);
    column = std::max(column, 1);
    while (row <= rows_ && lastColumn >= 1) {
        if (column > lastColumn) {
            ++row;
            column = 1;
            continue;
        }
        // Row and column are within the grid here, so offset cannot throw.
        const auto next = std::lower_bound(os_.begin(), os_.end(), offset(row, column));
        if (next == os_.end()) {
            return std::nullopt;
        }
        // With 10 columns, offset 23 is row 3, column 4.
        const GridCell cell{static_cast<int>(*next / static_cast<std::size_t>(columns_)) + 1,
                            static_cast<int>(*next % static_cast<std::size_t>(columns_)) + 1};
        if (cell.column <= lastColumn) {
            return cell;
        }
        // Later hits in this row lie even further right, so the search skips to the next row.
        row = cell.row + 1;
        column = 1;
    }
    return std::nullopt;
}

}  // namespace toval
