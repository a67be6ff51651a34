/*
 * Draws a complete sprite set in code, so that tests need no picture files. In each mask black
 * marks the opaque pixels and white the transparent ones; Box makes the rectangular pairs, and the
 * floor tile is painted through the diamond from TileMask.
 */
#include "TestSprites.h"

#include <algorithm>

namespace toval {

namespace {

constexpr Color White = 0x00FFFFFF;

// A sprite and its mask: opaque inside a one-pixel rim, the sprite's edge pixels black like an outline.
void Box(Surface& sprite, Surface& mask, int width, int height, Color fill) {
    sprite = Surface(width, height);
    mask = Surface(width, height);
    mask.fill(White);
    for (int y = 1; y < height - 1; ++y) {
        for (int x = 1; x < width - 1; ++x) {
            SetPixel(mask, x, y, 0);
            // The outline lies just inside the rim: in a 54 x 56 sprite it runs along x = 1 and 52
            // and y = 1 and 54, and the fill covers 2 to 51 by 2 to 53.
            const bool edge = x == 1 || y == 1 || x == width - 2 || y == height - 2;
            SetPixel(sprite, x, y, edge ? 0 : fill);
        }
    }
}

}  // namespace

Surface TileMask() {
    Surface mask(54, 30);
    mask.fill(White);
    for (int y = 0; y < 30; ++y) {
        // Rows 13 to 16 are the full width; each row further out loses two pixels on each side.
        const int r = y <= 14 ? y : 29 - y;
        // Row 0 has r = 0 and covers 26 to 27; row 12 covers 2 to 51; row 13 reaches 0 to 53. On
        // row 14 the sums give -2 and 55, which the limits bring back into the image.
        const int left = std::max(0, 26 - 2 * r);
        const int right = std::min(53, 27 + 2 * r);
        for (int x = left; x <= right; ++x)
            SetPixel(mask, x, y, 0);
    }
    return mask;
}

SpriteSet MakeTestSprites() {
    SpriteSet s;
    s.PicTile1Mask = TileMask();
    s.picTile1 = Surface(54, 30);
    // Reads the mask made above, so the tile's shape always follows TileMask.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 54; ++x)
            if (GetPixel(s.PicTile1Mask, x, y) == 0)
                SetPixel(s.picTile1, x, y, TestColor::Tile);

    // The sizes here and below are the ones AssetsTest expects of the embedded pictures; change
    // them together.
    Box(s.picItemBox, s.picItemBoxMask, 54, 56, TestColor::ItemBox);
    Box(s.picMountinDew, s.picMountinDewMask, 65, 107, TestColor::DrinkMachine);
    Box(s.picBodyUp, s.picBodyUpMask, 37, 99, TestColor::BodyUp);
    Box(s.picBodyLeft, s.picBodyLeftMask, 37, 99, TestColor::BodyLeft);
    Box(s.picBodyRight, s.picBodyRightMask, 35, 98, TestColor::BodyRight);
    Box(s.picBodyDown, s.picBodyDownMask, 35, 98, TestColor::BodyDown);
    Box(s.picBodyUpDrink, s.picBodyUpDrinkMask, 45, 99, TestColor::BodyUpDrink);
    Box(s.picBodyLeftDrink, s.picBodyLeftDrinkMask, 45, 99, TestColor::BodyLeftDrink);
    Box(s.picBodyDrinkRight, s.picBodyDrinkRightMask, 35, 98, TestColor::BodyRightDrink);
    Box(s.picBodyDrinkDown, s.picBodyDrinkDownMask, 35, 98, TestColor::BodyDownDrink);
    return s;
}

}  // namespace toval
