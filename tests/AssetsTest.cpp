// The embedded pictures: every one is there at its size, and every sprite/mask pair obeys the
// masked draw's rules, target = (target AND mask) OR sprite.
#include <gtest/gtest.h>

#include <algorithm>

#include <QImage>
#include <QString>

namespace {

QImage load(const QString& name) {
    return QImage(":/sprites/" + name + ".png");
}

bool isBlack(QRgb c) {
    return (c & 0xffffff) == 0;
}
bool isWhite(QRgb c) {
    return (c & 0xffffff) == 0xffffff;
}

struct Picture {
    const char* name;
    int width, height;
    const char* mask;  // nullptr: shown as is, not masked
};

const Picture kPictures[] = {
    {"YellowTile", 54, 30, "PicTile1Mask"},
    {"GrayTile", 54, 30, "PicTile1Mask"},
    {"RedTile", 54, 30, "PicTile1Mask"},
    {"BlueTile", 54, 30, "PicTile1Mask"},
    {"GreenTile", 54, 30, "PicTile1Mask"},
    {"GrayWhite", 54, 30, "PicTile1Mask"},
    {"picItemBox", 54, 56, "picItemBoxMask"},
    {"picMountinDew", 65, 107, "picMountinDewMask"},
    {"picBodyUp", 37, 99, "picBodyUpMask"},
    {"picBodyLeft", 37, 99, "picBodyLeftMask"},
    {"picBodyRight", 35, 98, "picBodyRightMask"},
    {"picBodyDown", 35, 98, "picBodyDownMask"},
    {"picBodyUpDrink", 45, 99, "picBodyUpDrinkMask"},
    {"picBodyLeftDrink", 45, 99, "picBodyLeftDrinkMask"},
    {"picBodyDrinkRight", 35, 98, "picBodyDrinkRightMask"},
    {"picBodyDrinkDown", 35, 98, "picBodyDrinkDownMask"},
    {"Picture2", 35, 98, nullptr},
    {"ItemBoxPicture", 54, 56, nullptr},
    {"DrinkMachinePicture", 65, 107, nullptr},
    {"MinBtn", 20, 20, nullptr},
    {"MinBtnHover", 20, 20, nullptr},
    {"CloseBtn", 20, 20, nullptr},
    {"CloseBtnHover", 20, 20, nullptr},
    {"ChatBar", 705, 41, nullptr},
};

TEST(Assets, EveryPictureHasItsSizeAndEveryPairMasksCleanly) {
    for (const Picture& p : kPictures) {
        SCOPED_TRACE(p.name);
        const QImage sprite = load(p.name);
        ASSERT_FALSE(sprite.isNull());
        EXPECT_EQ(sprite.size(), QSize(p.width, p.height));
        if (!p.mask)
            continue;

        const QImage mask = load(p.mask);
        ASSERT_EQ(mask.size(), sprite.size()) << p.mask;
        EXPECT_FALSE(sprite.hasAlphaChannel());
        EXPECT_FALSE(mask.hasAlphaChannel()) << p.mask;
        int opaque = 0;
        for (int y = 0; y < sprite.height(); ++y)
            for (int x = 0; x < sprite.width(); ++x) {
                const QRgb m = mask.pixel(x, y);
                ASSERT_TRUE(isBlack(m) || isWhite(m)) << p.mask << " at " << x << "," << y;
                // A coloured sprite pixel over a white mask pixel would scramble the floor under it.
                ASSERT_TRUE(isBlack(m) || isBlack(sprite.pixel(x, y))) << "at " << x << "," << y;
                opaque += isBlack(m);
            }
        // Nearly empty or nearly full masks would mean a picture drawn at the wrong place.
        EXPECT_GT(opaque, sprite.width() * sprite.height() / 5);
        EXPECT_LT(opaque, sprite.width() * sprite.height());
    }
}

// Tiles at steps of (+26,+13) and (-26,+13) join only if the mask is this exact diamond: two
// columns wide on rows 0 and 29, widening by 2 columns per row to the full 54 on rows 13..16.
TEST(Assets, TileMaskIsTheFloorDiamond) {
    const QImage mask = load("PicTile1Mask");
    ASSERT_EQ(mask.size(), QSize(54, 30));
    for (int y = 0; y < 30; ++y) {
        const int r = std::min(y, 29 - y);
        const int first = std::max(0, 26 - 2 * r), last = std::min(53, 27 + 2 * r);
        for (int x = 0; x < 54; ++x) {
            const bool inDiamond = x >= first && x <= last;
            ASSERT_EQ(isBlack(mask.pixel(x, y)), inDiamond) << "at " << x << "," << y;
        }
    }
}

// Single pixels that carry a promise to the rest of the program.
TEST(Assets, KeyPixels) {
    struct Spot {
        const char* name;
        int x, y;
        QRgb argb;
        const char* why;
    };
    const QRgb grey = qRgb(240, 240, 240), white = qRgb(255, 255, 255);
    const Spot spots[] = {
        {"YellowTile", 26, 12, qRgb(176, 176, 0), "face colour"},
        {"YellowTile", 26, 0, qRgb(0, 0, 0), "dark seam at the top point"},
        {"YellowTile", 26, 29, white, "white stripe under the front point"},
        {"ItemBoxPicture", 0, 0, grey, "settings pictures sit on the window's grey"},
        {"DrinkMachinePicture", 0, 0, grey, "settings pictures sit on the window's grey"},
        {"Picture2", 0, 0, grey, "settings pictures sit on the window's grey"},
        {"MinBtn", 0, 0, 0, "round buttons leave the corners clear"},
        {"CloseBtnHover", 19, 19, 0, "round buttons leave the corners clear"},
        {"ChatBar", 16, 14, white, "the chat entry's corner lies in the white field"},
        {"ChatBar", 16 + 672, 14 + 16, white, "the chat entry's corner lies in the white field"},
    };
    for (const Spot& s : spots)
        EXPECT_EQ(load(s.name).pixel(s.x, s.y), s.argb)
            << s.name << " " << s.x << "," << s.y << ": " << s.why;
}

// The program's icon, embedded for the windows at the small sizes: square at its size, drawn with
// crisp edges (every pixel clear or opaque, as the pictures of the room), clear in the corners so
// that the desktop's background shows round the tile, and filling a fair part of its square.
TEST(Assets, TheIconIsCrispAtEachSize) {
    for (const int size : {16, 24, 32, 48, 64}) {
        SCOPED_TRACE(size);
        const QImage icon(QString(":/icons/toval-engine-%1.png").arg(size));
        ASSERT_EQ(icon.size(), QSize(size, size));
        int opaque = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const int alpha = qAlpha(icon.pixel(x, y));
                ASSERT_TRUE(alpha == 0 || alpha == 255) << "at " << x << "," << y;
                opaque += alpha == 255;
            }
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(size - 1, 0), QPoint(0, size - 1), QPoint(size - 1, size - 1)})
            EXPECT_EQ(qAlpha(icon.pixel(corner)), 0) << corner.x() << "," << corner.y();
        EXPECT_GT(opaque, size * size * 2 / 5);
    }
}

}  // namespace
