#pragma once

#include <QString>

#include <vector>

#include "SpriteSet.h"
#include "Surface.h"
#include "TileOptions.h"

namespace toval {

// Where a picture of the program's own resources lies: ":/sprites/<name>.png".
QString SpritePath(const QString& name);

// A picture of the program's own resources as a surface; a picture that cannot be read gives an
// empty surface.
Surface LoadSpriteSurface(const QString& name);

// Every picture the room is drawn from, with the floor tile of the option selected at start.
SpriteSet LoadSpriteSet();

// The floor tile pictures of the six tile options, by option index.
std::vector<Surface> LoadTilePictures();

}  // namespace toval
