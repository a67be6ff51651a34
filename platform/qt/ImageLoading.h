#pragma once

#include <QImage>

#include "Surface.h"

namespace toval {

// A surface whose drawing area is the image, pixel for pixel (any alpha is dropped).
Surface SurfaceFromImage(const QImage& image);

// The surface's drawing area as a picture over its own pixels, without a copy: surfaces store what an
// RGB32 picture shows. Valid while the surface lives and keeps its size.
QImage ImageOfSurface(const Surface& surface);

}  // namespace toval
