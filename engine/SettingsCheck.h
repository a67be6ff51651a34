#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "Loading.h"

namespace toval {

// The three grid texts of the settings window.
enum class GridName { Map, Char, Furniture };

// One place where the settings do not fit together, as the settings window marks it while they are
// typed. Every kind but UnendedLine makes "Run" refuse the room.
struct Misfit {
    enum class Kind {
        ColorNotThreeNumbers,  // the colour text is not three numbers red,green,blue
        NoRows,                // the Map text has no line end, so no row at all
        TooFewRows,            // the grid has `has` lines; the Map has `needs` rows
        TooNarrow,             // the grid's first row has `has` codes; it needs `needs`
        TooManyCells,          // the grid's rows times its first row's codes make `has` cells, over `needs`
        UnendedLine,           // the Map's last line has no line end, so "Run" does not read it
    };
    Kind kind;
    GridName grid = GridName::Map;  // not for the colour
    int row = 0;                    // the line of the grid box, from 1; 0 for the colour
    std::size_t has = 0;
    std::size_t needs = 0;

    bool refusesRun() const { return kind != Kind::UnendedLine; }
    friend bool operator==(const Misfit&, const Misfit&) = default;
};

// Where the settings do not fit, by the rules "Run" applies: the room builds exactly when none of
// the misfits refuses it. In the order colour, Map, Char, Furniture.
std::vector<Misfit> CheckSettings(const SettingsTexts& texts);

// True when one of the misfits makes "Run" refuse the room.
bool RefusesRun(const std::vector<Misfit>& misfits);

// A sentence for the user: which grid, which row, how many codes it has and how many it needs.
std::string DescribeMisfit(const Misfit& misfit);

// The sentences of every misfit that makes "Run" refuse these settings, in order: the reasons a
// refusal gives beside its one message.
std::vector<std::string> RefusalReasons(const SettingsTexts& texts);

// The rules "Run" and CheckSettings share.

// The row lists "Run" hands to LoadRoomGrids.
struct RowLists {
    std::vector<std::u16string> MapRows, CharRows, FurniRows;
};

// The texts cut into rows: one per CR LF of the Map text, the same number taken from the Char and
// Furniture texts (their further lines ignored). A Map without a line end, or a grid with fewer
// lines than the Map's rows, is a misfit; the lists then hold what there is.
RowLists CutIntoRows(const SettingsTexts& texts, std::vector<Misfit>& misfits);

// The size LoadRoomGrids gives a grid from its row list: as many rows as the list, as many columns as
// its first row. A misfit when there is no column, or more than a grid can hold.
std::optional<Misfit> GridSizeMisfit(GridName grid, const std::vector<std::u16string>& rows);

}  // namespace toval
