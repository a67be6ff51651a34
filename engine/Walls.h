#pragma once

#include "Host.h"
#include "Room.h"

namespace toval {

// The two walls, 100 pixels high, on the floor's back edges: sets the outline WallX, WallY from the
// floor corners, then draws its edges and papers both walls.
//
// The arithmetic is 16-bit; a value that leaves that range throws OverflowError and stops the walls
// where they are (only a floor whose corners lie far off the stage can get there).
void DrawWalls(Room& room, Host& host);

// The outline in black: the three upright edges and the two top edges.
void DrawWallEdges(Room& room, Host& host);

// Fills both walls in WallpaperColor, one upright line per pixel column; every second column the span
// moves one pixel up (left wall) or down (right wall) to follow the floor's edge. The shared edge and
// the right wall's outer edge stay black; the left wall's outer edge is papered between its ends.
void PaintWallpaper(Room& room, Host& host);

}  // namespace toval
