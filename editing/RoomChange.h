#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "RoomFile.h"

namespace toval {

// One stretch of a text replaced by another: what an undo step keeps of a text instead of the whole
// of it, so that a step of one code in a room of 32767 cells holds a few characters.
struct TextSplice {
    std::size_t at = 0;
    std::u16string removed;
    std::u16string inserted;
    friend bool operator==(const TextSplice&, const TextSplice&) = default;
};

// The splice that turns `before` into `after`: everything between their common start and end.
TextSplice SpliceBetween(std::u16string_view before, std::u16string_view after);

// The change between two rooms: a splice for each text that differs (colour, Map, Char, Furniture)
// and the tile options.
struct RoomChange {
    std::array<std::optional<TextSplice>, 4> texts;
    int tileBefore = 0;
    int tileAfter = 0;

    bool empty() const;
};

RoomChange ChangeBetween(const RoomSettings& before, const RoomSettings& after);

// The room with the change made, or taken back; byte for byte the room it was made from or to.
void MakeChange(RoomSettings& room, const RoomChange& change);
void TakeBackChange(RoomSettings& room, const RoomChange& change);

}  // namespace toval
