#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Host.h"
#include "Room.h"

namespace toval {

// What "Run" reads from the settings window: the wallpaper colour text and the three grid texts.
struct SettingsTexts {
    std::u16string colorText;  // red,green,blue
    std::u16string mapText;    // lines ended by CR LF
    std::u16string charText;
    std::u16string furniText;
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

// The one message of a room whose settings do not fit together.
inline constexpr const char* MismatchMessage =
    "One of the settings don't fit the other settings. Check if the length and width is the same!";

// The "Run" button: reads the colour and the three grids into the room and, when they fit, builds
// the room. When they do not fit it shows the mismatch message, sets SettingsInvalid and builds
// nothing. colors are the components the settings window keeps from press to press.
void RunSettings(Room& room, Host& host, ColorComponents& colors, const SettingsTexts& texts);

// Turns the three row lists (row 1 at index 0) into MapGrid, CharGrid and FurniGrid and prepares the
// windows. On a mismatch: the message, SettingsInvalid = True, and the grids as far as they got.
void LoadRoomGrids(Room& room, Host& host, const std::vector<std::u16string>& MapRows,
                   const std::vector<std::u16string>& CharRows, const std::vector<std::u16string>& FurniRows);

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

}  // namespace toval
