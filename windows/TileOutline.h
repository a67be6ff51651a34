#pragma once

#include <QColor>
#include <QImage>

#include "Surface.h"

namespace toval {

// The colour of the outline drawn over the tile under the pointer: a pale cyan that stands out from
// every floor tile, the white tile edges included.
inline const QColor TileOutlineColor(190, 255, 255);

// The outline of the floor tile's diamond, one pixel thick: the pixels of the mask's opaque area with
// a side on a transparent pixel or on the picture's edge, in `color`, on a transparent picture of the
// mask's size.
QImage TileOutline(const Surface& mask, const QColor& color = TileOutlineColor);

}  // namespace toval
