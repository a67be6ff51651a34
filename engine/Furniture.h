#pragma once

#include <optional>

#include "Host.h"
#include "Room.h"

namespace toval {

// The sprite and mask a piece of furniture is drawn with.
struct FurnitureSprite {
    const Surface& sprite;
    const Surface& mask;
};

// Records where the furniture of cell n, whose Furniture code is `code`, stands in the room picture:
// FurniX, FurniY of an item box ("I") or a drink machine ("D"), whose foot lies on the cell's tile,
// or 0, 0 for any other code. Answers the piece's sprite, or nothing. The room build and an edit of
// one cell place furniture through this alone.
std::optional<FurnitureSprite> PlaceFurniture(Room& room, const SpriteSet& sprites, int n, Cell code);

// Draws every item box ("I") and drink machine ("D") of the Furniture grid on its cell, row by row
// from the back so nearer furniture covers farther furniture, and records where each was drawn in
// FurniX, FurniY (0 for every other cell). The foot of each picture lies on its cell's tile, whether
// the cell has a tile or not.
void DrawFurniture(Room& room, Host& host);

}  // namespace toval
