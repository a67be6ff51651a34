#pragma once

#include "Room.h"
#include "SpriteSet.h"

namespace toval {

// Stands the walls on the floor's own edges when the Map's first row or first column holds no floor:
// the corners are then taken as the floor takes them, from the first row and the first column that
// hold floor. The back corner is the top tip of the cell where that row and that column meet; the
// right corner the right tip of the last floor cell of that row; the left corner the left tip of that
// column's cell at the end of its first run of floor cells. A Map whose first row and first column
// hold floor, or that holds none, keeps the corners the floor recorded. Runs after DrawFloor.
void PutWallsOnFloorEdges(Room& room, const SpriteSet& sprites);

}  // namespace toval
