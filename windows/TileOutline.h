#pragma once

#include <QColor>
#include <QImage>

#include "Surface.h"

namespace toval {

// The two lines of the outline drawn over the tile under the pointer: a dark one on the diamond's
// edge and a light one just inside it, so that one of them stands out from every floor tile, dark,
// light or white-edged.
inline const QColor TileOutlineDark(0, 0, 0);
inline const QColor TileOutlineLight(190, 255, 255);

// The outline of the floor tile's diamond, two pixels thick, on a transparent picture of the mask's
// size: the pixels of the mask's opaque area with a side on a transparent pixel or on the picture's
// edge in the dark colour, and the opaque pixels beside those, one further in, in the light colour.
QImage TileOutline(const Surface& mask);

}  // namespace toval
