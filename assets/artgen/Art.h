// Everything the art generator draws, by file of the generator.
#pragma once

#include "Paint.h"

namespace art {

void addTiles(Outputs& out);      // Tiles.cpp
void addFurniture(Outputs& out);  // Furniture.cpp
void addCharacter(Outputs& out);  // Character.cpp
void addFrame(Outputs& out);      // Frame.cpp

// The program's icon, size x size pixels, clear around the picture.
QImage icon(int size);  // Icon.cpp
// The sizes of the icon written into icons/, those of the desktop's icon theme.
inline constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// A small room laid with the finished sprites exactly as the game draws them.
QImage roomPreview(const Outputs& out);  // Preview.cpp
// Every picture enlarged on grey with its name, and the room preview.
QImage contactSheet(const Outputs& out, const QImage& preview);  // Sheet.cpp

}  // namespace art
