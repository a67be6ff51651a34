#pragma once

#include <QString>

#include <array>
#include <vector>

#include "Session.h"
#include "SpriteSet.h"
#include "Surface.h"

namespace toval {

// One floor tile of the settings window: the caption of its option and the name of its picture.
struct TileOption {
    const char* caption;
    const char* picture;
};

// The six floor tiles on offer, by option index; the settings window's buttons, the headless --tile
// option and the sprite window all count them this way. Option DefaultTileOption is selected at start.
inline constexpr std::array<TileOption, TileOptionCount> TileOptions = {{
    {"Gray Tile", "GrayTile"},
    {"Red Tile", "RedTile"},
    {"BlueTile", "BlueTile"},
    {"YellowTile", "YellowTile"},
    {"Green Tile", "GreenTile"},
    {"Gray White", "GrayWhite"},
}};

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
