#pragma once

#include "Host.h"
#include "Room.h"

namespace toval {

// Lays out the room's cells on the stage and draws the floor: hides the main window, gives every
// cell its tile position (TileX, TileY), draws a tile on every cell whose Map code is "O", and records
// the floor's left, back and right corners in FloorCorner. One column on moves a cell half a tile
// right and down, one row on half a tile left and down.
//
// A step that cannot be carried out is skipped and the floor goes on: a position that leaves the
// 32-bit range keeps its previous value.
void DrawFloor(Room& room, Host& host);

}  // namespace toval
