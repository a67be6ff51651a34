#pragma once

#include <array>

namespace toval {

// The settings window offers six floor tiles, by option index; the fourth is selected at start.
inline constexpr int TileOptionCount = 6;
inline constexpr int DefaultTileOption = 3;

// One floor tile on offer: the caption of its option and the name of its picture.
struct TileOption {
    const char* caption;
    const char* picture;
};

// The six floor tiles by option index: the settings window's buttons, the headless --tile option,
// the room file's "tile" field and the sprite window all count them this way.
inline constexpr std::array<TileOption, TileOptionCount> TileOptions = {{
    {"Gray Tile", "GrayTile"},
    {"Red Tile", "RedTile"},
    {"BlueTile", "BlueTile"},
    {"YellowTile", "YellowTile"},
    {"Green Tile", "GreenTile"},
    {"Gray White", "GrayWhite"},
}};

// The tile option of the index, or nullptr for an index outside 0 to 5.
constexpr const TileOption* TileOptionAt(int option) {
    return option >= 0 && option < TileOptionCount ? &TileOptions[static_cast<std::size_t>(option)] : nullptr;
}

}  // namespace toval
