#pragma once

#include "SpriteSet.h"
#include "Surface.h"

namespace toval {

// The colour that fills the opaque part of each test sprite, so a test can tell which one was drawn.
namespace TestColor {
inline constexpr Color Tile = 0x0000B0B0;  // olive: (176, 176, 0)
inline constexpr Color ItemBox = 0x00B2B2B2;
inline constexpr Color DrinkMachine = 0x0000C000;
inline constexpr Color BodyUp = 0x00000011;
inline constexpr Color BodyDown = 0x00000022;
inline constexpr Color BodyLeft = 0x00000033;
inline constexpr Color BodyRight = 0x00000044;
inline constexpr Color BodyUpDrink = 0x00001100;
inline constexpr Color BodyDownDrink = 0x00002200;
inline constexpr Color BodyLeftDrink = 0x00003300;
inline constexpr Color BodyRightDrink = 0x00004400;
}  // namespace TestColor

// The floor tile's mask: a black 54 x 30 diamond touching all four sides, white outside.
Surface TileMask();

// A sprite set with the real sizes and simple shapes: the tile is the diamond of TileMask filled
// with TestColor::Tile; every other sprite is opaque on its image less a one-pixel transparent rim,
// filled with its TestColor and outlined in black.
SpriteSet MakeTestSprites();

}  // namespace toval
