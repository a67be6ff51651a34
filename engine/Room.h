#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "Grid.h"
#include "GridCell.h"
#include "GridCodes.h"
#include "Numbers.h"
#include "Projection.h"

namespace toval {

// The directions a character faces, as Facing holds them.
enum Direction : std::int32_t {
    FacingNone = 0,
    FacingUp = 1,
    FacingDown = 2,
    FacingLeft = 3,
    FacingRight = 4
};

// The room state: everything the engine keeps from one event to the next, for the life of the
// process. The grids come from the last "Run"; the layout from the last room build; the rest is the
// character and the flags that keep the event handlers in order.
struct Room {
    // Map codes ("O": a floor tile), Char codes ("O": the character), Furniture codes ("0" free,
    // "I" item box, "D" drink machine). Rows come from the Map text; columns from each grid's own
    // first line.
    Grid MapGrid;
    Grid CharGrid;
    Grid FurniGrid;

    std::int16_t MapWidth = 0;   // columns of the Map: the length of its first line
    std::int16_t TileCount = 0;  // cells of the room, rows x MapWidth

    // Per cell, by TileIndex: where its tile and its furniture were drawn in the room picture.
    Array1<std::int32_t> TileX;
    Array1<std::int32_t> TileY;
    Array1<std::int32_t> FurniX;
    Array1<std::int32_t> FurniY;

    // The floor's left, back and right corners (points 1 to 3 at [0] to [2]), in the room picture.
    std::array<PicturePoint, 3> FloorCorner{};
    // The five points of the wall outline.
    std::array<std::int32_t, 5> WallX{};
    std::array<std::int32_t, 5> WallY{};

    std::int32_t WallpaperColor = 0;  // 0x00BBGGRR

    std::int32_t CharX = 0;  // top-left corner of the character's sprite in the room picture
    std::int32_t CharY = 0;
    std::int32_t CharWidth = 0;  // surface size of the body sprite last drawn
    std::int32_t CharHeight = 0;
    std::int32_t Facing = FacingNone;

    Boolean IsDrinking = False;
    // True while CharX holds the 6 pixels that a drinking turn toward the left edge of the grid moves
    // the wider body left: a further such turn leaves the body where it stands. Every new place on a
    // cell and every load clear it.
    Boolean IsShiftedAtLeftEdge = False;
    Boolean IsWalking = False;
    Boolean IsDispatching = False;
    Boolean SettingsInvalid = False;

    float AnimSpeed = 0.0f;  // added to a walk's frame clock on every pass

    // How many rooms "Run" has built. An action that lets window events run compares it across
    // each yield: a new room means the character, the tables and the snapshot it worked with are gone.
    std::uint32_t BuildCount = 0;
};

// The cell index of (row, column): (row - 1) x MapWidth + column, in 16-bit arithmetic where every
// step that leaves the 16-bit range throws OverflowError.
std::int16_t TileIndex(const Room& room, int row, int column);

// True when the cell can be entered: its Furniture code is "0" and its Map code "O". Takes the column
// FIRST. A cell outside the Furniture or Map grid throws RangeError.
Boolean IsWalkable(const Room& room, int column, int row);

// The character's cell: the first "O" of the Char grid in row order within the first `rows` rows and
// the Map's width, the one every key moves; nothing in a room without a character. The keys look
// through the Map's rows.
std::optional<GridCell> CharacterCell(const Room& room, int rows);
inline std::optional<GridCell> CharacterCell(const Room& room) {
    return CharacterCell(room, room.MapGrid.rows());
}

// True when a Furniture code is exactly "D".
Boolean IsDrinkMachine(std::u16string_view code);

}  // namespace toval
