#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "GridCell.h"
#include "Loading.h"

namespace toval {

// The tools that edit a room cell by cell, in the order of the tool strip (keys 1 to 6).
enum class EditTool { Floor, NoFloor, ItemBox, DrinkMachine, ClearFurniture, Character };
inline constexpr int EditToolCount = 6;

// A tool's name as scripts write it ("floor", "no-floor", "box", "machine", "clear", "character"),
// and the tool of such a name.
std::string_view EditToolName(EditTool tool);
std::optional<EditTool> EditToolNamed(std::string_view name);

// What a tool does to a cell: changes the grids, finds nothing to change, or is refused with the
// reason, a sentence for the user.
struct EditOutcome {
    enum class Kind { Changed, Unchanged, Refused };
    Kind kind = Kind::Unchanged;
    std::string reason;  // why it was refused
    bool grows = false;  // the edit adds a row or a column to the grids

    bool refused() const { return kind == Kind::Refused; }
    bool changed() const { return kind == Kind::Changed; }
};

// What `tool` would do to the cell (row, column) of the room the three grid texts of `texts` make,
// without changing them. The rules:
// - furniture and the character stand on floor;
// - the character tool moves the one character: that cell becomes the Char grid's only "O";
// - no furniture is placed on the character, nor the character on furniture (on anything but "0");
// - taking the floor from under an item box or a drink machine takes it too;
// - the floor under the character cannot be taken;
// - floor painted on the row after the last or the column after the last grows the grids by that
//   row or column, as far as a grid can hold;
// - the grids must fit together first: a room "Run" refuses is not edited.
EditOutcome CheckEdit(const SettingsTexts& texts, EditTool tool, GridCell cell);

// Applies `tool` to the cell, writing only the codes it changes into the grid texts; every other
// character and line end stays as it was, byte for byte. A cell past the end of a short row is
// reached by filling the row with the grid's blank code (the Map's own code for no floor, the Char
// grid's own code for an empty cell, "0" in the Furniture grid). A refused or unchanging edit leaves
// the texts exactly as they were. The colour text is never touched.
EditOutcome ApplyEdit(SettingsTexts& texts, EditTool tool, GridCell cell);

}  // namespace toval
