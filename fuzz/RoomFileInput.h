#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace toval {

// Reads one input of arbitrary bytes as the contents of a room file. A file is either refused with a
// reason, or its room, written back and read again, is the same room and the same file: a room that
// opens can always be saved and opened again.
//
// Returns what went wrong (a refusal without a reason, a room that did not come back the same), or
// nothing when every check held.
std::optional<std::string> ReadRoomFileInput(std::span<const std::uint8_t> bytes);

}  // namespace toval
