#include <gtest/gtest.h>

#include <utility>

#include "MaskKernels.h"
#include "Surface.h"

namespace toval {
namespace {

// A surface whose every pixel has its own colour, so any misplaced copy shows.
Surface Numbered(int width, int height, Color base) {
    Surface s(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            SetPixel(s, x, y, base + static_cast<Color>(y * width + x));
    return s;
}

TEST(Surface, SizeIsTheAreaPlusItsBorder) {
    const Surface stage(701, 549);
    EXPECT_EQ(stage.Width(), 705);
    EXPECT_EQ(stage.Height(), 553);
    EXPECT_EQ(GetPixel(stage, 0, 0), 0u);  // a new surface is black
}

TEST(Surface, PixelsOutsideTheAreaReadWhiteAndIgnoreWrites) {
    Surface s(3, 2);
    SetPixel(s, 1, 1, 0x123456);
    EXPECT_EQ(GetPixel(s, 1, 1), 0x123456u);
    for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}, {100000, 100000}}) {
        SetPixel(s, x, y, 0xABCDEF);
        EXPECT_EQ(GetPixel(s, x, y), OutsideColor) << x << "," << y;
    }
    Surface blank(3, 2);
    SetPixel(blank, 1, 1, 0x123456);
    EXPECT_EQ(s, blank);
}

TEST(Surface, ColorsKeepTheirChannelsThroughThePixelLayout) {
    Surface s(1, 1);
    SetPixel(s, 0, 0, 0x00112233);  // blue 0x11, green 0x22, red 0x33
    EXPECT_EQ(s.scanline(0)[0], 0xFF332211u);
    EXPECT_EQ(GetPixel(s, 0, 0), 0x00112233u);
}

TEST(BitBlt, CombinesEveryBit) {
    Surface dest(2, 1);
    Surface source(2, 1);
    SetPixel(dest, 0, 0, 0x00F0F0F0);
    SetPixel(dest, 1, 0, 0x0000FF00);
    SetPixel(source, 0, 0, 0x00FF0F00);
    SetPixel(source, 1, 0, 0x000F0F0F);

    Surface anded = dest;
    BitBlt(anded, 0, 0, 2, 1, source, 0, 0, RasterOp::SrcAnd);
    EXPECT_EQ(GetPixel(anded, 0, 0), 0x00F00000u);
    EXPECT_EQ(GetPixel(anded, 1, 0), 0x00000F00u);

    Surface ored = dest;
    BitBlt(ored, 0, 0, 2, 1, source, 0, 0, RasterOp::SrcPaint);
    EXPECT_EQ(GetPixel(ored, 0, 0), 0x00FFFFF0u);
    EXPECT_EQ(GetPixel(ored, 1, 0), 0x000FFF0Fu);

    Surface copied = dest;
    BitBlt(copied, 0, 0, 2, 1, source, 0, 0, RasterOp::SrcCopy);
    EXPECT_EQ(copied, source);
}

// Every placement of a 4 x 3 source around a 6 x 5 destination, with the copy rectangle reaching past
// the source like a sprite draw does, checked pixel by pixel against the rule: a destination pixel
// takes the source pixel under it when both lie inside their areas and keeps its own otherwise.
TEST(BitBlt, ClipsToBothAreasAtEveryEdge) {
    const Surface source = Numbered(4, 3, 0x100);
    const Surface background = Numbered(6, 5, 0x900);
    for (int y = -5; y <= 7; ++y) {
        for (int x = -6; x <= 8; ++x) {
            for (int sx : {0, 1, -1}) {
                Surface dest = background;
                BitBlt(dest, x, y, 4 + 4, 3 + 4, source, sx, 0, RasterOp::SrcCopy);
                for (int py = 0; py < 5; ++py) {
                    for (int px = 0; px < 6; ++px) {
                        const int qx = px - x + sx;
                        const int qy = py - y;
                        const bool inRect = px - x >= 0 && px - x < 8 && qy >= 0 && qy < 7;
                        const Color expected = inRect && source.contains(qx, qy)
                                                   ? GetPixel(source, qx, qy)
                                                   : GetPixel(background, px, py);
                        ASSERT_EQ(GetPixel(dest, px, py), expected)
                            << "at " << x << "," << y << " from " << sx << ": pixel " << px << "," << py;
                    }
                }
            }
        }
    }
}

TEST(BitBlt, EmptyOrNegativeRectanglesCopyNothing) {
    const Surface source = Numbered(4, 4, 0x100);
    const Surface background = Numbered(4, 4, 0x900);
    for (auto [w, h] : {std::pair{0, 4}, {4, 0}, {-3, 4}, {4, -3}}) {
        Surface dest = background;
        BitBlt(dest, 0, 0, w, h, source, 0, 0, RasterOp::SrcCopy);
        EXPECT_EQ(dest, background);
    }
}

TEST(BitBltMasked, EqualsTheMaskThenTheSpriteAtEveryPlacement) {
    Surface mask(5, 4);
    Surface sprite(5, 4);
    mask.fill(0xFFFFFF);
    for (int y = 0; y < 4; ++y)
        for (int x = 1; x < 4; ++x) {
            SetPixel(mask, x, y, 0);
            SetPixel(sprite, x, y, (x + y) % 3 == 0 ? 0 : 0x00336699 + static_cast<Color>(x));
        }
    const Surface background = Numbered(7, 6, 0x4000);
    for (int y = -5; y <= 7; ++y) {
        for (int x = -6; x <= 8; ++x) {
            Surface twoPass = background;
            BitBlt(twoPass, x, y, 9, 8, mask, 0, 0, RasterOp::SrcAnd);
            BitBlt(twoPass, x, y, 9, 8, sprite, 0, 0, RasterOp::SrcPaint);
            Surface onePass = background;
            BitBltMasked(onePass, x, y, sprite, mask);
            ASSERT_EQ(onePass, twoPass) << x << "," << y;
        }
    }
}

// A sprite and its mask of random pixels, most of them the transparent white-over-black, some a
// white mask over a coloured sprite, the rest any colours.
struct RandomSprite {
    Surface sprite;
    Surface mask;
};

RandomSprite MakeRandomSprite(std::uint32_t& seed) {
    const auto random = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    const int width = 1 + static_cast<int>(random() % 20);
    const int height = 1 + static_cast<int>(random() % 12);
    RandomSprite r{Surface(width, height), Surface(width, height)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t kind = random() % 8;
            const Color colour = random() & 0xFFFFFF;
            SetPixel(r.mask, x, y, kind < 4 || kind == 4 ? 0xFFFFFF : kind == 5 ? 0 : random() & 0xFFFFFF);
            SetPixel(r.sprite, x, y, kind < 4 ? 0 : colour);
        }
    }
    return r;
}

// The one-pass draw, which passes over the pixels a sprite leaves as they are, still gives the two
// copies' pixels for any sprite at any placement, and after the sprite or its mask is changed in any
// way, it draws what they hold then.
TEST(BitBltMasked, EqualsTheTwoCopiesForAnySpriteAndAfterEveryChange) {
    std::uint32_t seed = 4242;
    const Surface background = Numbered(23, 15, 0x123400);
    const auto agrees = [&background](const Surface& sprite, const Surface& mask) {
        for (int y = -13; y <= 16; y += 3) {
            for (int x = -21; x <= 24; x += 3) {
                Surface twoPass = background;
                BitBlt(twoPass, x, y, sprite.areaWidth(), sprite.areaHeight(), mask, 0, 0, RasterOp::SrcAnd);
                BitBlt(twoPass, x, y, sprite.areaWidth(), sprite.areaHeight(), sprite, 0, 0,
                       RasterOp::SrcPaint);
                Surface onePass = background;
                BitBltMasked(onePass, x, y, sprite, mask);
                if (!(onePass == twoPass)) {
                    return false;
                }
            }
        }
        return true;
    };
    for (int trial = 0; trial < 40; ++trial) {
        RandomSprite r = MakeRandomSprite(seed);
        ASSERT_TRUE(agrees(r.sprite, r.mask)) << "trial " << trial;
        const int w = r.sprite.areaWidth();
        const int h = r.sprite.areaHeight();
        SetPixel(r.sprite, w - 1, h - 1, 0x00FF00);
        ASSERT_TRUE(agrees(r.sprite, r.mask)) << "a sprite pixel set, trial " << trial;
        SetPixel(r.mask, 0, 0, 0x000000);
        ASSERT_TRUE(agrees(r.sprite, r.mask)) << "a mask pixel set, trial " << trial;
        r.sprite.scanline(h / 2)[w / 2] = ToPixel(0x0000FF);
        ASSERT_TRUE(agrees(r.sprite, r.mask)) << "a row written, trial " << trial;
        Line(r.mask, 0, h - 1, w, h - 1, 0);
        ASSERT_TRUE(agrees(r.sprite, r.mask)) << "a line drawn, trial " << trial;
        BitBlt(r.sprite, 0, 0, w, h, background, 3, 2, RasterOp::SrcCopy);
        ASSERT_TRUE(agrees(r.sprite, r.mask)) << "a copy onto the sprite, trial " << trial;
        r.mask.fill(0xFFFFFF);
        ASSERT_TRUE(agrees(r.sprite, r.mask)) << "the mask filled, trial " << trial;
        // A tile choice: the sprite replaced by another of the same size, copied and moved in.
        RandomSprite other = MakeRandomSprite(seed);
        other.sprite = Surface(w, h);
        SetPixel(other.sprite, 0, h - 1, 0xABCDEF);
        r.sprite = other.sprite;
        ASSERT_TRUE(agrees(r.sprite, r.mask)) << "the sprite replaced, trial " << trial;
        SetPixel(other.sprite, w - 1, 0, 0x00FFFF);
        r.sprite = std::move(other.sprite);
        ASSERT_TRUE(agrees(r.sprite, r.mask)) << "the sprite moved in, trial " << trial;
    }
}

// What a drawing does to the part of a surface that has changed since it was last taken.
struct ChangeCase {
    const char* name;
    void (*draw)(Surface& s);
    Area changed;
};

class Changes : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(Changes, CoverWhatWasDrawnAndNoMore) {
    Surface s(20, 10);
    EXPECT_EQ(s.TakeChanged(), (Area{0, 0, 20, 10}));  // a new surface has not been shown yet
    EXPECT_TRUE(s.TakeChanged().empty());
    GetParam().draw(s);
    EXPECT_EQ(s.TakeChanged(), GetParam().changed);
    EXPECT_TRUE(s.TakeChanged().empty());
}

const Surface Source = Numbered(6, 4, 0x100);

INSTANTIATE_TEST_SUITE_P(
    Surface, Changes,
    ::testing::Values(
        ChangeCase{"Nothing", [](Surface&) {}, {}},
        ChangeCase{"ReadsOnly", [](Surface& s) { GetPixel(s, 3, 3), std::as_const(s).scanline(2); }, {}},
        ChangeCase{"TwoPixels",
                   [](Surface& s) {
                       SetPixel(s, 3, 2, 0xFF);
                       SetPixel(s, 7, 5, 0xFF);
                       SetPixel(s, 30, 5, 0xFF);  // outside: no change
                   },
                   {3, 2, 8, 6}},
        ChangeCase{"ACopyClipped",
                   [](Surface& s) { BitBlt(s, 17, -1, 6, 4, Source, 0, 0, RasterOp::SrcPaint); },
                   {17, 0, 20, 3}},
        ChangeCase{"ACopyOffTheSurface",
                   [](Surface& s) { BitBlt(s, 30, 0, 6, 4, Source, 0, 0, RasterOp::SrcCopy); },
                   {}},
        ChangeCase{"AMaskedDraw", [](Surface& s) { BitBltMasked(s, -2, 8, Source, Source); }, {0, 8, 4, 10}},
        ChangeCase{"ALine", [](Surface& s) { Line(s, 1, 1, 5, 3, 0xFF); }, {1, 1, 5, 4}},  // ends on (4, 3)
        ChangeCase{"AFill", [](Surface& s) { s.fill(0xFF); }, {0, 0, 20, 10}},
        ChangeCase{"ARowWritten", [](Surface& s) { s.scanline(4)[0] = 0; }, {0, 0, 20, 10}},
        ChangeCase{"AnotherPicture", [](Surface& s) { s = Surface(20, 10); }, {0, 0, 20, 10}}),
    [](const ::testing::TestParamInfo<ChangeCase>& param) { return std::string(param.param.name); });

// Equal surfaces are those of the same size and pixels, whatever either has shown.
TEST(Surface, EqualityIsSizeAndPixels) {
    Surface a = Numbered(4, 3, 0x10);
    Surface b = a;
    a.TakeChanged();
    EXPECT_EQ(a, b);
    SetPixel(b, 0, 0, 0);
    EXPECT_NE(a, b);
    EXPECT_NE(Surface(4, 3), Surface(3, 4));
}

TEST(Line, PaintsTheFirstPointAndNotTheLast) {
    Surface s(10, 10);
    Line(s, 3, 8, 3, 2, 0xFFFFFF);  // vertical, upwards: y 8 down to 3
    for (int y = 0; y < 10; ++y)
        EXPECT_EQ(GetPixel(s, 3, y), y >= 3 && y <= 8 ? 0xFFFFFFu : 0u) << y;

    Surface h(10, 10);
    Line(h, 1, 4, 6, 4, 0x0000FF);
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(GetPixel(h, x, 4), x >= 1 && x <= 5 ? 0x0000FFu : 0u) << x;

    Surface d(10, 10);
    Line(d, 0, 0, 4, 2, 0x00FF00);  // slanted: one pixel per column, ends short of (4, 2)
    EXPECT_EQ(GetPixel(d, 0, 0), 0x00FF00u);
    EXPECT_EQ(GetPixel(d, 4, 2), 0u);
    int painted = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            painted += GetPixel(d, x, y) != 0;
    EXPECT_EQ(painted, 4);

    Surface dot(3, 3);
    Line(dot, 1, 1, 1, 1, 0xFFFFFF);  // a line to its own start paints nothing
    EXPECT_EQ(dot, Surface(3, 3));
}

TEST(Line, OffTheSurfaceIsClipped) {
    Surface s(4, 4);
    Line(s, 2, 30000, 2, -30000, 0xFFFFFF);
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(GetPixel(s, 2, y), 0xFFFFFFu);
}

// A column paints from its start towards its end, the end left out, down or up, clipped.
TEST(Line, ColumnsPaintTheirStartAndNotTheirEnd) {
    struct Column {
        int x, y1, y2;
        int top, bottom;  // the rows painted: top to bottom - 1
    };
    for (const Column c : {Column{1, 2, 6, 2, 6},
                           {1, 6, 2, 3, 7},
                           {1, -5, 2, 0, 2},
                           {1, 7, -3, 0, 8},
                           {1, 20, 8, 0, 0},
                           {4, 0, 5, 0, 0},
                           {-1, 0, 5, 0, 0}}) {
        Surface s(4, 8);
        Line(s, c.x, c.y1, c.x, c.y2, 0xFFFFFF);
        Surface expected(4, 8);
        for (int y = c.top; y < c.bottom; ++y)
            SetPixel(expected, c.x, y, 0xFFFFFF);
        EXPECT_EQ(s, expected) << c.x << ": " << c.y1 << " to " << c.y2;
    }
}

}  // namespace
}  // namespace toval

namespace toval {
namespace {

// Every vector kernel this processor can run gives the pixel-by-pixel result, for every row width
// (whole vectors, tails, and both) and with rows that do not start on a vector boundary.
TEST(MaskKernels, AgreeWithThePlainKernel) {
    std::uint32_t seed = 12345;
    const auto random = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    std::vector<Pixel> mask(80 * 3), sprite(80 * 3), dest(81 * 3);
    for (auto* v : {&mask, &sprite, &dest})
        for (Pixel& p : *v)
            p = random();
    for (const auto& [name, kernel] : VectorMaskKernels()) {
        for (int width = 0; width <= 40; ++width) {
            std::vector<Pixel> expected = dest;
            std::vector<Pixel> actual = dest;
            MaskBlockPlain(
                {expected.data() + 1, mask.data() + 3, sprite.data() + 5, 81, 80, width, 3, nullptr, 0});
            kernel({actual.data() + 1, mask.data() + 3, sprite.data() + 5, 81, 80, width, 3, nullptr, 0});
            ASSERT_EQ(actual, expected) << name << " width " << width;
        }
    }
}

// With a span for each row, every kernel draws the span's columns inside the block and leaves every
// other pixel, whichever way the span and the block overlap.
TEST(MaskKernels, DrawOnlyEachRowsSpan) {
    std::uint32_t seed = 777;
    const auto random = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    constexpr int Rows = 6;
    std::vector<Pixel> mask(80 * Rows), sprite(80 * Rows), dest(81 * Rows);
    for (auto* v : {&mask, &sprite, &dest})
        for (Pixel& p : *v)
            p = random();
    std::vector<NamedMaskKernel> kernels = VectorMaskKernels();
    kernels.push_back({"plain", MaskBlockPlain});
    for (int trial = 0; trial < 300; ++trial) {
        const int first = static_cast<int>(random() % 8);
        const int width = static_cast<int>(random() % 45);
        std::vector<RowSpan> spans(Rows);
        for (RowSpan& span : spans) {
            span.begin = static_cast<int>(random() % 60);
            span.end = span.begin + static_cast<int>(random() % 40);
        }
        std::vector<Pixel> expected = dest;
        for (int row = 0; row < Rows; ++row) {
            const int begin = std::max(spans[row].begin - first, 0);
            const int end = std::min(spans[row].end - first, width);
            for (int k = begin; k < end; ++k) {
                Pixel& to = expected[1 + row * 81 + k];
                to = (to & mask[first + row * 80 + k]) | sprite[first + row * 80 + k];
            }
        }
        for (const auto& [name, kernel] : kernels) {
            std::vector<Pixel> actual = dest;
            kernel({actual.data() + 1, mask.data() + first, sprite.data() + first, 81, 80, width, Rows,
                    spans.data(), first});
            ASSERT_EQ(actual, expected) << name << " trial " << trial;
        }
    }
}

}  // namespace
}  // namespace toval
