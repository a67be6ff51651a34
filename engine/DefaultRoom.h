#pragma once

#include <array>
#include <string>

#include "Loading.h"

namespace toval {

// The room the settings window opens with: 10 rows by 11 columns, the character in the corner at
// row 1, column 1, item boxes around the walls, three drink machines, and no floor on the last two
// cells of rows 9 and 10.
inline constexpr std::array<const char16_t*, 10> DefaultMapLines = {
    u"OOOOOOOOOOO", u"OOOOOOOOOOO", u"OOOOOOOOOOO", u"OOOOOOOOOOO", u"OOOOOOOOOOO",
    u"OOOOOOOOOOO", u"OOOOOOOOOOO", u"OOOOOOOOOOO", u"OOOOOOOOOXX", u"OOOOOOOOOXX",
};
inline constexpr std::array<const char16_t*, 10> DefaultCharLines = {
    u"OXXXXXXXXXX", u"XXXXXXXXXXX", u"XXXXXXXXXXX", u"XXXXXXXXXXX", u"XXXXXXXXXXX",
    u"XXXXXXXXXXX", u"XXXXXXXXXXX", u"XXXXXXXXXXX", u"XXXXXXXXXXX", u"XXXXXXXXXXX",
};
inline constexpr std::array<const char16_t*, 10> DefaultFurniLines = {
    u"0IIIIIIIIII", u"00000ID000I", u"I0000ID000I", u"I0000I0000I", u"IIII0III0II",
    u"ID00000000I", u"ID00000000I", u"ID000000III", u"ID000000I00", u"IIIIIIIII00",
};

inline constexpr const char16_t* DefaultColorText = u"26,26,26";

// The settings window's texts as they are after its load.
inline SettingsTexts DefaultSettingsTexts() {
    return {DefaultColorText, GridText(DefaultMapLines), GridText(DefaultCharLines),
            GridText(DefaultFurniLines)};
}

}  // namespace toval
