#include "DrinkMachine.h"

#include "ActionWatch.h"
#include "BodySprites.h"
#include "FurnitureOverlap.h"

namespace toval {

void UseFacingObject(Room& room, Host& host) {
    const std::optional<GridCell> character = CharacterCell(room);
    if (!character) {
        return;  // a room without a character: nothing to use, nothing to repaint
    }
    const int row = character->row;
    const int column = character->column;

    int frontRow = row + 1;
    int frontColumn = column;
    switch (room.Facing) {
        case FacingLeft:
            frontRow = row;
            frontColumn = column - 1;
            break;
        case FacingRight:
            frontRow = row;
            frontColumn = column + 1;
            break;
        case FacingUp:
            frontRow = row - 1;
            break;
        default:  // down, and any other value
            break;
    }
    const bool inside =
        frontRow >= 1 && frontRow <= room.MapGrid.rows() && frontColumn >= 1 && frontColumn <= room.MapWidth;
    if (inside && room.FurniGrid.contains(frontRow, frontColumn)) {
        const std::u16string code(room.FurniGrid.at(frontRow, frontColumn).text());
        if (IsDrinkMachine(code) != False) {
            StartDrinking(room, host, code);
        }
    }

    SetBodyMetrics(room, host);
    RepaintFurnitureOverlap(room, host, static_cast<std::int16_t>(column), static_cast<std::int16_t>(row));
    host.RefreshStage();
}

void StartDrinking(Room& room, Host& host, const std::u16string& code) {
    if (code != u"D" || room.IsDrinking != False) {
        return;
    }
    room.IsDrinking = True;
    EraseCharacter(room, host);
    if (room.Facing == FacingLeft) {
        // Keeps the right edge of the 8-pixel wider body where the plain one had it.
        room.CharX -= 8;
    }
    DrawBody(room, host, room.Facing);
}

}  // namespace toval
