#pragma once

#include <QImage>
#include <QString>

#include <array>

#include "SpriteSet.h"
#include "Surface.h"

namespace toval {

// A surface whose drawing area is the image, pixel for pixel (any alpha is dropped).
Surface SurfaceFromImage(const QImage& image);

// A picture of the program's own resources (":/sprites/<name>.png") as a surface; a picture that
// cannot be read gives an empty surface.
Surface LoadSpriteSurface(const QString& name);

// The surface's drawing area as a picture over its own pixels, without a copy: surfaces store what an
// RGB32 picture shows. Valid while the surface lives and keeps its size.
QImage ImageOfSurface(const Surface& surface);

// Every picture the room is drawn from, with the "YellowTile" floor tile in use.
SpriteSet LoadSpriteSet();

// The pictures of the settings window's six tile options, by option index: "Gray Tile", "Red Tile",
// "BlueTile", "YellowTile" (the one in use at start), "Green Tile", "Gray White".
inline constexpr std::array<const char*, 6> TileOptionPictures = {"GrayTile",   "RedTile",   "BlueTile",
                                                                  "YellowTile", "GreenTile", "GrayWhite"};

}  // namespace toval
