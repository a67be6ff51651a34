#pragma once

#include <QColor>
#include <QImage>

#include "Surface.h"

namespace toval {

// The colours of the outline drawn over the tile under the pointer: a light line between two dark
// ones, so that it stands out from every floor tile, dark, light or white-edged.
inline const QColor TileOutlineDark(0, 0, 0);
inline const QColor TileOutlineLight(0, 255, 255);

// The outline of the floor tile's diamond, three pixels thick, on a transparent picture of the mask's
// size: the pixels of the mask's opaque area with a side on a transparent pixel or on the picture's
// edge in the dark colour, the opaque pixels beside those, one further in, in the light colour, and
// the pixels beside those, one further in again, dark.
QImage TileOutline(const Surface& mask);

}  // namespace toval
