#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace toval {

// The texts of the room as the settings window holds them, and the rules "Run" reads them by: the
// cutting at line ends, the colour text, and the sizes a grid may have. The live check of the
// settings window, the room file and "Run" all read the texts through these.

// A grid holds at most this many rows, a row this many codes, and a grid this many cells: the cell
// index is a 16-bit number.
inline constexpr std::size_t GridLimit = 32767;

// What "Run" reads from the settings window: the wallpaper colour text and the three grid texts.
struct SettingsTexts {
    std::u16string colorText;  // red,green,blue
    std::u16string mapText;    // lines ended by CR LF
    std::u16string charText;
    std::u16string furniText;
    friend bool operator==(const SettingsTexts&, const SettingsTexts&) = default;
};

// The wallpaper colour as the settings window keeps it between presses of "Run".
struct ColorComponents {
    std::int16_t red = 0;
    std::int16_t green = 0;
    std::int16_t blue = 0;
    friend bool operator==(ColorComponents, ColorComponents) = default;
};

// Rows as a grid box holds them: each row followed by CR LF.
template <typename Rows>
std::u16string GridText(const Rows& rows) {
    std::u16string text;
    for (const auto& row : rows) {
        text += row;
        text += u"\r\n";
    }
    return text;
}
inline std::u16string GridText(std::initializer_list<std::u16string_view> rows) {
    return GridText<std::initializer_list<std::u16string_view>>(rows);
}
// rows copies of one row as a grid box holds them.
inline std::u16string RepeatedGridText(int rows, std::u16string_view row) {
    return GridText(std::vector<std::u16string_view>(static_cast<std::size_t>(std::max(rows, 0)), row));
}

// The three grid texts of the settings window, in the order the window shows them.
enum class GridName { Map, Char, Furniture };
inline constexpr std::array<GridName, 3> GridNames = {GridName::Map, GridName::Char, GridName::Furniture};

// The grid's name as the settings window captions it: "Map", "Char", "Furniture".
const char* GridCaption(GridName grid);

// The text of that grid among the settings texts.
std::u16string& GridTextOf(SettingsTexts& texts, GridName grid);
const std::u16string& GridTextOf(const SettingsTexts& texts, GridName grid);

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

// Where the first CR LF at or after `from` begins, or npos.
std::size_t FindCrLf(std::u16string_view text, std::size_t from);

// The text cut at every CR LF: n line ends give n + 1 pieces, the last one after the last line end.
std::vector<std::u16string_view> SplitAtCrLf(std::u16string_view text);

// Line ends from an editor (a lone LF, or a lone CR) brought to CR LF; CR LF stays as it is.
std::u16string ToCrLf(std::u16string_view text);

// The three components of a colour text "red,green,blue" (further pieces ignored), each read as a
// number and rounded half to even. Empty when the text gives fewer than three numbers, a piece is
// not a number, or a component is negative or beyond the 16-bit range.
std::optional<ColorComponents> ParseColorText(std::u16string_view text);

// The colour of the components as 0x00BBGGRR, a component above 255 counting as 255.
std::int32_t WallpaperColorOf(ColorComponents colors);

// The rules "Run" and CheckSettings share.

// The row lists "Run" hands to LoadRoomGrids: pieces of the texts they were cut from, which must
// outlive them.
struct RowLists {
    std::vector<std::u16string_view> MapRows, CharRows, FurniRows;
};

// The texts cut into rows: one per CR LF of the Map text, the same number taken from the Char and
// Furniture texts (their further lines ignored). A Map without a line end, or a grid with fewer
// lines than the Map's rows, is a misfit; the lists then hold what there is.
RowLists CutIntoRows(const SettingsTexts& texts, std::vector<Misfit>& misfits);

// The size LoadRoomGrids gives a grid from its row list: as many rows as the list, as many columns as
// its first row. A misfit when there is no column, or more than a grid can hold.
std::optional<Misfit> GridSizeMisfit(GridName grid, const std::vector<std::u16string_view>& rows);

}  // namespace toval
