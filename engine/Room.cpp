#include "Room.h"

namespace toval {

std::int16_t TileIndex(const Room& room, int row, int column) {
    const std::int16_t rowsBefore = ToInteger(row - 1);
    const std::int16_t cellsBefore = ToInteger(rowsBefore * room.MapWidth);
    return ToInteger(cellsBefore + column);
}

Boolean IsWalkable(const Room& room, int column, int row) {
    // The Furniture cell is looked at first, so a cell outside that grid fails before the Map is read.
    const bool free = room.FurniGrid.at(row, column) == GridCode::FreeFloor;
    const bool floor = room.MapGrid.at(row, column) == GridCode::Floor;
    return ToBoolean(free && floor);
}

std::optional<GridCell> CharacterCell(const Room& room, int rows) {
    const std::optional<GridCell> cell = room.CharGrid.NextO(1, 1, room.MapWidth);
    if (cell && cell->row <= rows) {
        return cell;
    }
    return std::nullopt;
}

Boolean IsDrinkMachine(std::u16string_view code) {
    return ToBoolean(code == std::u16string_view(&GridCode::DrinkMachine, 1));
}

}  // namespace toval
