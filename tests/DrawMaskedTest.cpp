#include <gtest/gtest.h>

#include "DrawMasked.h"
#include "TestSprites.h"

namespace toval {
namespace {

constexpr Color White = 0x00FFFFFF;

// Every pixel inside the sprite's image becomes (target AND mask) OR sprite; every other pixel keeps
// its colour, wherever the sprite lands, partly off the target included.
TEST(DrawMasked, CombinesTheImageAndLeavesTheRest) {
    Surface sprite(3, 2);
    Surface mask(3, 2);
    mask.fill(White);
    SetPixel(mask, 0, 0, 0);
    SetPixel(sprite, 0, 0, 0x000000FF);  // opaque red
    SetPixel(mask, 1, 0, 0);             // opaque black: an outline pixel
    SetPixel(mask, 2, 1, 0x0000FFFF);    // a mask pixel that keeps only red and green
    SetPixel(sprite, 2, 1, 0x00FF0000);
    Surface background(6, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            SetPixel(background, x, y, 0x00102030 + static_cast<Color>(x * 16 + y));

    for (int py = -3; py <= 6; ++py) {
        for (int px = -4; px <= 7; ++px) {
            Surface target = background;
            DrawMasked(target, px, py, sprite, mask);
            for (int y = 0; y < 5; ++y) {
                for (int x = 0; x < 6; ++x) {
                    const Color old = GetPixel(background, x, y);
                    const bool inImage = sprite.contains(x - px, y - py);
                    const Color expected =
                        inImage ? (old & GetPixel(mask, x - px, y - py)) | GetPixel(sprite, x - px, y - py)
                                : old;
                    ASSERT_EQ(GetPixel(target, x, y), expected)
                        << "at " << px << "," << py << ": " << x << "," << y;
                }
            }
        }
    }
}

TEST(DrawMasked, ASecondTileLeavesTheFirstWhereItsMaskIsWhite) {
    const SpriteSet sprites = MakeTestSprites();
    Surface stage(120, 80);
    stage.fill(0x00405060);
    DrawMasked(stage, 10, 10, sprites.picTile1, sprites.PicTile1Mask);
    const Surface first = stage;
    DrawMasked(stage, 36, 23, sprites.picTile1, sprites.PicTile1Mask);
    int kept = 0;
    for (int y = 10; y < 40; ++y) {
        for (int x = 10; x < 64; ++x) {
            const Color second = GetPixel(sprites.PicTile1Mask, x - 36, y - 23);
            if (second != 0) {  // white, or outside the second tile's image
                ASSERT_EQ(GetPixel(stage, x, y), GetPixel(first, x, y)) << x << "," << y;
                kept += GetPixel(first, x, y) == TestColor::Tile;
            } else {
                ASSERT_EQ(GetPixel(stage, x, y), TestColor::Tile) << x << "," << y;
            }
        }
    }
    EXPECT_GT(kept, 0);
}

TEST(DrawMasked, ASpriteAndAMaskOfDifferentSizesEachCopyTheirOwn) {
    Surface sprite(2, 1);
    sprite.fill(0x00000011);
    Surface mask(1, 2);  // black: opaque
    Surface target(3, 3);
    target.fill(0x00000300);
    DrawMasked(target, 1, 1, sprite, mask);
    EXPECT_EQ(GetPixel(target, 1, 1), 0x00000011u);  // mask and sprite
    EXPECT_EQ(GetPixel(target, 2, 1), 0x00000311u);  // sprite alone
    EXPECT_EQ(GetPixel(target, 1, 2), 0x00000000u);  // mask alone
    EXPECT_EQ(GetPixel(target, 2, 2), 0x00000300u);  // neither
}

}  // namespace
}  // namespace toval
