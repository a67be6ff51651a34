#include "Grid.h"

namespace toval {

Grid::Grid(int rows, int columns)
    : rows_(rows > 0 && columns > 0 ? rows : 0),
      columns_(rows > 0 && columns > 0 ? columns : 0),
      cells_(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_)) {}

std::size_t Grid::offset(int row, int column) const {
    if (!contains(row, column)) {
        throw RangeError("Subscript out of range");
    }
    return static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(columns_) +
           static_cast<std::size_t>(column - 1);
}

}  // namespace toval
