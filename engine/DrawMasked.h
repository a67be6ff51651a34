#pragma once

#include "Surface.h"

namespace toval {

// Draws a sprite through its mask with its top-left corner at (x, y) of the target: the mask is ANDed
// in first, then the sprite ORed over it. Each copy is as large as its surface (the image and its
// frame); only the image carries pixels, so the frame leaves the target as it was. Where the mask is
// white the target keeps its colour; where it is black the target takes the sprite's colour.
void DrawMasked(Surface& target, int x, int y, const Surface& sprite, const Surface& mask);

}  // namespace toval
