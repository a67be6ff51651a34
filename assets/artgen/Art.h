// Everything the art generator draws, by file of the generator.
#pragma once

#include "Paint.h"

namespace art {

void addTiles(Outputs& out);      // Tiles.cpp
void addFurniture(Outputs& out);  // Furniture.cpp
void addCharacter(Outputs& out);  // Character.cpp
void addFrame(Outputs& out);      // Frame.cpp

// A small room laid with the finished sprites exactly as the game draws them.
QImage roomPreview(const Outputs& out);  // Preview.cpp
// Every picture enlarged on grey with its name, and the room preview.
QImage contactSheet(const Outputs& out, const QImage& preview);  // Sheet.cpp

}  // namespace art
