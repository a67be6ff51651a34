#pragma once

#include "Host.h"
#include "Room.h"

namespace toval {

// Draws every item box ("I") and drink machine ("D") of the Furniture grid on its cell, row by row
// from the back so nearer furniture covers farther furniture, and records where each was drawn in
// FurniX, FurniY (0 for every other cell). The foot of each picture lies on its cell's tile, whether
// the cell has a tile or not.
void DrawFurniture(Room& room, Host& host);

}  // namespace toval
