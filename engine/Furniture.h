#pragma once

#include <optional>

#include "Host.h"
#include "Projection.h"
#include "Room.h"

namespace toval {

// The sprite and mask a piece of furniture is drawn with.
struct FurnitureSprite {
    const Surface& sprite;
    const Surface& mask;
};

// The sprite and mask of an item box ("I") or a drink machine ("D"); nothing for any other code.
std::optional<FurnitureSprite> FurnitureSpriteOf(const SpriteSet& sprites, Cell code);

// Where the picture of an item box (or a drink machine, `drink`) stands against its cell's tile: its
// top left less the tile's. The bottom row of a furniture picture lies 8 pixels above the bottom of its
// tile's surface; a drink machine is wider than a tile and stands 4 pixels further left.
PicturePoint FurnitureOffset(const SpriteSet& sprites, bool drink);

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
