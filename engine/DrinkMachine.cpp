#include "DrinkMachine.h"

#include "ActionWatch.h"
#include "BodySprites.h"
#include "FurnitureOverlap.h"

namespace toval {

void UseFacingObject(Room& room, Host& host) {
    const int rows = room.MapGrid.rows();
    const int columns = room.MapWidth;
    int row = 0;
    int column = 0;
    for (int r = 1; r <= rows && row == 0; ++r) {
        for (int c = 1; c <= columns; ++c) {
            if (room.CharGrid.contains(r, c) && room.CharGrid.at(r, c) == u'O') {
                row = r;
                column = c;
                break;
            }
        }
    }

    if (row == 0) {
        return;  // a room without a character: nothing to use, nothing to repaint
    }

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
    const bool inside = frontRow >= 1 && frontRow <= rows && frontColumn >= 1 && frontColumn <= columns;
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
