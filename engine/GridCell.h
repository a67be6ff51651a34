#pragma once

namespace toval {

// A cell of the room's grids by its row and column, both from 1.
struct GridCell {
    int row = 0;
    int column = 0;
    friend bool operator==(GridCell, GridCell) = default;
};

}  // namespace toval
