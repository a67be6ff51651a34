#pragma once

#include "Host.h"
#include "Room.h"

namespace toval {

// The two walls, 100 pixels high, on the floor's back edges: sets the outline WallX, WallY from the
// floor corners, then draws its edges and papers both walls.
//
// The arithmetic is 32-bit; a value that leaves that range throws OverflowError and stops the walls
// where they are.
void DrawWalls(Room& room, Host& host);

// The outline in black: the three upright edges and the two top edges.
void DrawWallEdges(Room& room, Host& host);

// Fills both walls in WallpaperColor, one upright line per pixel column; every second column the span
// moves one pixel up (left wall) or down (right wall) to follow the floor's edge. The shared edge and
// the right wall's outer edge stay black; the left wall's outer edge is papered between its ends.
void PaintWallpaper(Room& room, Host& host);

// The edges and the paper of the walls of the outline WallX, WallY, drawn on any surface of the room
// picture: a part of the picture drawn afresh gets exactly the pixels the room build gave it.
void DrawWallEdgesOn(const Room& room, Surface& target);
void PaintWallpaperOn(const Room& room, Surface& target);

}  // namespace toval
