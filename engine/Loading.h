#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Host.h"
#include "Room.h"
#include "RoomTexts.h"

namespace toval {

// The one message of a room whose settings do not fit together.
inline constexpr const char* MismatchMessage =
    "One of the settings don't fit the other settings. Check if the length and width is the same!";

// The "Run" button: reads the colour and the three grids into the room and, when they fit, builds
// the room. When they do not fit it shows the mismatch message, sets SettingsInvalid and builds
// nothing. colors are the components the settings window keeps from press to press.
void RunSettings(Room& room, Host& host, ColorComponents& colors, const SettingsTexts& texts);

// Turns the three row lists (row 1 at index 0) into MapGrid, CharGrid and FurniGrid and prepares the
// windows. On a mismatch: the message, SettingsInvalid = True, and the grids as far as they got.
void LoadRoomGrids(Room& room, Host& host, const std::vector<std::u16string_view>& MapRows,
                   const std::vector<std::u16string_view>& CharRows,
                   const std::vector<std::u16string_view>& FurniRows);

}  // namespace toval
