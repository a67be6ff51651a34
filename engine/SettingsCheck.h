#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "RoomTexts.h"

namespace toval {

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

}  // namespace toval
