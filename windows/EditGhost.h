#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>

#include "RoomEdit.h"
#include "SpriteSet.h"
#include "Surface.h"

namespace toval {

// The colour of a tool on the stage: the colour the grid boxes give the code it writes.
QColor ToolColor(EditTool tool);

// What an edit would do to the tile under the pointer, on the screen only: the tile's diamond (the
// floor mask's opaque area) washed in the tool's colour, edged in that colour with a white line just
// inside; a refused edit is a darkened diamond edged and crossed in red.
QImage EditGhost(const Surface& mask, EditTool tool, bool refused);

// The ghost of an edit with what it puts on the cell: for an item box, a drink machine or the
// character that the edit would place, that picture, half seen through, standing on the washed
// diamond where the room would draw it. `offset` is the picture's top left less the tile's.
struct PlacedGhost {
    QImage picture;
    QPoint offset;
};
PlacedGhost EditGhostWithPiece(const SpriteSet& sprites, EditTool tool, bool refused);

}  // namespace toval
