#pragma once

#include <QImage>
#include <QString>

#include "SpriteSet.h"
#include "Surface.h"

namespace toval {

// A surface whose drawing area is the image, pixel for pixel (any alpha is dropped).
Surface SurfaceFromImage(const QImage& image);

// A picture of the program's own resources (":/sprites/<name>.png") as a surface; a picture that
// cannot be read gives an empty surface.
Surface LoadSpriteSurface(const QString& name);

// Every picture the room is drawn from, with the "YellowTile" floor tile in use.
SpriteSet LoadSpriteSet();

}  // namespace toval
