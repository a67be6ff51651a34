#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "Errors.h"
#include "GridCell.h"

namespace toval {

// One cell of a grid: one 16-bit character of its line, or empty where the line does not reach.
class Cell {
public:
    constexpr Cell() = default;
    constexpr explicit Cell(char16_t code) : code_(code), filled_(1) {}

    constexpr bool empty() const { return filled_ == 0; }
    // The cell as a one-character text, or "" when empty.
    std::u16string_view text() const {
        return filled_ ? std::u16string_view(&code_, 1) : std::u16string_view();
    }

    // Codes compare exactly and case-sensitively: "O" is not "0", "o" is not "O", empty is nothing.
    friend constexpr bool operator==(Cell cell, char16_t code) {
        return cell.filled_ != 0 && cell.code_ == code;
    }
    friend constexpr bool operator==(Cell, Cell) = default;

private:
    // Two halves of one word (1 when filled, else 0), so a row of cells is written as a row of words.
    char16_t code_ = 0;
    char16_t filled_ = 0;
};

// A grid of cells indexed (row, column), both from 1.
class Grid {
public:
    Grid() = default;
    // rows x columns empty cells; a negative count gives no cells.
    Grid(int rows, int columns);
    // The same as taking Grid(rows, columns), in the memory the grid already holds: every "Run"
    // dimensions the three grids again.
    void reset(int rows, int columns);

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    bool contains(int row, int column) const {
        return row >= 1 && column >= 1 && row <= rows_ && column <= columns_;
    }

    // The cell at (row, column); RangeError outside the grid.
    const Cell& at(int row, int column) const { return cells_[offset(row, column)]; }
    // Columns 1 to count of a row, for a pass that reads them all in order; count must be at least 1
    // and RangeError unless the grid holds (row, count).
    const Cell* rowCells(int row, int count) const {
        offset(row, count);
        return cells_.data() + offset(row, 1);
    }
    void set(int row, int column, Cell cell);
    // Columns 1 to count of a row from a line, one character a cell, empty where the line does not
    // reach; RangeError unless the grid holds (row, count).
    void setRow(int row, std::u16string_view line, int count);

    // The first cell holding "O" (the character in the Char grid, the floor in the Map) at or after
    // (row, column) in reading order, row by row and left to right, among the columns up to
    // lastColumn; nothing when there is none. The grid keeps the cells holding "O" in order as they
    // change, so a walk finds the character in a room of any size without reading every cell.
    std::optional<GridCell> NextO(int row, int column, int lastColumn) const;

    friend bool operator==(const Grid&, const Grid&) = default;

private:
    // Inline, as the room build reads and writes every cell of the three grids.
    std::size_t offset(int row, int column) const {
        if (!contains(row, column)) [[unlikely]] {
            throwOutside();
        }
        return static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(columns_) +
               static_cast<std::size_t>(column - 1);
    }
    [[noreturn]] static void throwOutside();

    int rows_ = 0;
    int columns_ = 0;
    std::vector<Cell> cells_;
    std::vector<std::size_t> os_;  // the offsets of the cells holding "O", in order
};

// An array indexed from 1 to size(), like the room's per-cell tables.
template <typename T>
class Array1 {
public:
    Array1() = default;
    // count elements, all zero; a negative count gives no elements.
    explicit Array1(int count) : items_(count > 0 ? static_cast<std::size_t>(count) : 0) {}
    // The same as taking Array1(count), in the memory the array already holds.
    void reset(int count) { items_.assign(count > 0 ? static_cast<std::size_t>(count) : 0, T{}); }

    int size() const { return static_cast<int>(items_.size()); }
    bool contains(int index) const { return index >= 1 && index <= size(); }

    // Element index; RangeError outside 1..size().
    T& at(int index) { return items_[checked(index)]; }
    const T& at(int index) const { return items_[checked(index)]; }

    const std::vector<T>& items() const { return items_; }
    // Element 1 onwards, for a loop that writes every element in order.
    T* data() { return items_.data(); }

private:
    std::size_t checked(int index) const {
        if (!contains(index)) {
            throw RangeError("Subscript out of range");
        }
        return static_cast<std::size_t>(index - 1);
    }

    std::vector<T> items_;
};

}  // namespace toval
