#pragma once

#include <QColor>
#include <QImage>

#include "RoomEdit.h"
#include "Surface.h"

namespace toval {

// The colour of a tool on the stage: the colour the grid boxes give the code it writes.
QColor ToolColor(EditTool tool);

// What an edit would do to the tile under the pointer, on the screen only: the tile's diamond (the
// floor mask's opaque area) washed in the tool's colour, edged in that colour with a white line just
// inside; a refused edit is a darkened diamond edged and crossed in red.
QImage EditGhost(const Surface& mask, EditTool tool, bool refused);

}  // namespace toval
