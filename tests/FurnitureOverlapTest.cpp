#include <gtest/gtest.h>

#include "BodySprites.h"
#include "FurnitureOverlap.h"
#include "TestRoom.h"
#include "TestSprites.h"

namespace toval {
namespace {

TEST(PositionCaption, IsTheRowThenTheColumn) {
    EXPECT_EQ(PositionCaption(3, 7), "Y=3 X=7");
    EXPECT_EQ(PositionCaption(12, 3), "Y=12 X=3");
    EXPECT_EQ(PositionCaption(0, 0), "Y=0 X=0");
}

TEST(GetFurnitureSprite, NamesTheItemBoxAndTheDrinkMachineOnly) {
    const SpriteSet sprites = MakeTestSprites();
    struct Case {
        std::u16string code;
        const Surface* sprite;
        const Surface* mask;
        std::int16_t width;
        std::int16_t height;
    };
    const Surface* untouched = &sprites.picTile1;
    const Case cases[] = {
        {u"I", &sprites.picItemBox, &sprites.picItemBoxMask, 58, 60},
        {u"D", &sprites.picMountinDew, &sprites.picMountinDewMask, 69, 111},
        {u"i", untouched, untouched, -1, -1},
        {u"X", untouched, untouched, -1, -1},
        {u"", untouched, untouched, -1, -1},
    };
    for (const Case& c : cases) {
        std::int16_t width = -1;
        std::int16_t height = -1;
        const Surface* sprite = untouched;
        const Surface* mask = untouched;
        GetFurnitureSprite(sprites, c.code, width, height, sprite, mask);
        EXPECT_EQ(sprite, c.sprite);
        EXPECT_EQ(mask, c.mask);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
    }
}

// A character drawn over a piece of furniture that stands in front of it, then repainted.
struct OverlapCaseSpec {
    const char* name;
    int charRow;  // the character's cell in a 4 x 4 floor
    int charColumn;
    int furnitureRow;  // the cell of the one item box
    int furnitureColumn;
    std::int32_t facing;
    Boolean drinking;
    long points;  // the points the scan visits, one yield each
};

class OverlapRepaint : public ::testing::TestWithParam<OverlapCaseSpec> {};

// After the repaint, wherever the box's picture is opaque inside the character's rectangle, the
// stage shows the snapshot (the box), from the box's top row on in every case (the right and left
// cases once started a row lower); every other pixel is as it was.
TEST_P(OverlapRepaint, PutsTheFurnitureBackOverTheCharacter) {
    const OverlapCaseSpec& c = GetParam();
    TestRoom t(GridLines(4, 4, u'O'), GridLines(4, 4, u'X', {{c.charRow, c.charColumn, u'O'}}),
               GridLines(4, 4, u'0', {{c.furnitureRow, c.furnitureColumn, u'I'}}));
    Room& room = t.room;
    room.Facing = c.facing;
    room.IsDrinking = c.drinking;
    SetBodyMetrics(room, t.host);
    DrawBody(room, t.host, room.Facing);  // the character now covers the box
    const Surface before = *t.host.Stage();
    const long yieldsBefore = t.host.yieldCount();

    RepaintFurnitureOverlap(room, t.host, static_cast<std::int16_t>(c.charColumn),
                            static_cast<std::int16_t>(c.charRow));

    EXPECT_EQ(t.host.caption(), PositionCaption(c.charRow, c.charColumn));
    EXPECT_EQ(t.host.yieldCount() - yieldsBefore, c.points);
    const SpriteSet& sprites = t.host.Sprites();
    const int n = TileIndex(room, c.furnitureRow, c.furnitureColumn);
    const int fx = room.FurniX.at(n);
    const int fy = room.FurniY.at(n);
    int restored = 0;
    for (int y = 0; y < StageAreaHeight; ++y) {
        for (int x = 0; x < StageAreaWidth; ++x) {
            const int sx = x - fx;
            const int sy = y - fy;
            const bool opaque =
                sprites.picItemBox.contains(sx, sy) && GetPixel(sprites.picItemBoxMask, sx, sy) == 0;
            const bool overCharacter = x >= room.CharX && x < room.CharX + room.CharWidth &&
                                       y >= room.CharY && y < room.CharY + room.CharHeight;
            const Color expected =
                opaque && overCharacter ? GetPixel(*t.host.Snapshot(), x, y) : GetPixel(before, x, y);
            ASSERT_EQ(GetPixel(*t.host.Stage(), x, y), expected) << x << "," << y;
            restored += expected != GetPixel(before, x, y);
        }
    }
    EXPECT_GT(restored, 0);
}

INSTANTIATE_TEST_SUITE_P(
    FurnitureOverlap, OverlapRepaint,
    ::testing::Values(
        // Right: the box one column on; rows 0 to 39 from the box's left edge to the character's right edge.
        OverlapCaseSpec{"Right", 1, 1, 1, 2, FacingRight, False, 40 * 20},
        // Front: a drinking body facing up, 49 wide, behind a box one row and one column on; the scan's
        // last columns lie beyond the box's 54-pixel image and are passed over.
        OverlapCaseSpec{"Front", 1, 1, 2, 2, FacingUp, True, 28 * 49},
        // Left: the box one row on; from the box's right edge leftwards to 4 columns left of the character.
        OverlapCaseSpec{"Left", 1, 2, 2, 2, FacingRight, False, 40 * 25}),
    CaseName());

// Right after the build of the default room, the item box of cell (1, 2) at (320, 187) stands in front
// of the character at (301, 125): 40 rows of 20 columns, stage points 320 to 339 by 187 to 226, the
// box's rows 0 to 39 (rows 1 to 40 before its top row was put back too).
TEST(FurnitureOverlap, TheDefaultRoomsFirstRepaintRestoresTheItemBoxOverTheCharacter) {
    TestRoom t;
    Room& room = t.room;
    ASSERT_EQ(room.CharX, 301);
    ASSERT_EQ(room.CharY, 125);
    ASSERT_EQ(room.FurniX.at(2), 320);
    ASSERT_EQ(room.FurniY.at(2), 187);
    DrawBody(room, t.host, FacingRight);
    const Surface before = *t.host.Stage();
    const long yieldsBefore = t.host.yieldCount();
    const long refreshesBefore = t.host.refreshCount();

    RepaintFurnitureOverlap(room, t.host, 1, 1);

    EXPECT_EQ(t.host.caption(), "Y=1 X=1");
    EXPECT_EQ(t.host.yieldCount() - yieldsBefore, 800);
    EXPECT_EQ(t.host.refreshCount() - refreshesBefore, 1);
    for (int y = 0; y < StageAreaHeight; ++y) {
        for (int x = 0; x < StageAreaWidth; ++x) {
            const bool scanned = x >= 320 && x <= 339 && y >= 187 && y <= 226;
            const bool opaque = GetPixel(t.host.Sprites().picItemBoxMask, x - 320, y - 187) == 0;
            const Surface& source = scanned && opaque ? *t.host.Snapshot() : before;
            ASSERT_EQ(GetPixel(*t.host.Stage(), x, y), GetPixel(source, x, y)) << x << "," << y;
        }
    }
    EXPECT_EQ(GetPixel(before, 330, 200), TestColor::BodyRight);
    EXPECT_EQ(GetPixel(*t.host.Stage(), 330, 200), TestColor::ItemBox);
}

struct QuietCase {
    const char* name;
    std::vector<std::u16string> chars;
    std::vector<std::u16string> furniture;
    long points;
};

class QuietRepaint : public ::testing::TestWithParam<QuietCase> {};

// Cases whose repaint leaves the picture as it is: only the caption changes and the stage is refreshed.
TEST_P(QuietRepaint, ChangesOnlyTheCaption) {
    const QuietCase& c = GetParam();
    TestRoom t(GridLines(4, 4, u'O'), c.chars, c.furniture);
    const auto [row, column] = t.CharacterCell();
    const Surface before = *t.host.Stage();
    const long yieldsBefore = t.host.yieldCount();
    const long refreshesBefore = t.host.refreshCount();

    RepaintFurnitureOverlap(t.room, t.host, static_cast<std::int16_t>(column),
                            static_cast<std::int16_t>(row));

    EXPECT_EQ(t.host.caption(), PositionCaption(row, column));
    EXPECT_EQ(t.host.refreshCount() - refreshesBefore, 1);
    EXPECT_EQ(t.host.yieldCount() - yieldsBefore, c.points);
    EXPECT_EQ(*t.host.Stage(), before);
}

const std::vector<std::u16string> CharacterFirst = GridLines(4, 4, u'X', {{1, 1, u'O'}});
const std::vector<std::u16string> CharacterLast = GridLines(4, 4, u'X', {{4, 4, u'O'}});

INSTANTIATE_TEST_SUITE_P(
    FurnitureOverlap, QuietRepaint,
    ::testing::Values(
        QuietCase{"NoFurnitureAround", CharacterFirst, GridLines(4, 4, u'0'), 0},
        // In the last row and column every neighbour lies beyond the grid.
        QuietCase{"LastCell", CharacterLast, GridLines(4, 4, u'I', {{4, 4, u'0'}}), 0},
        // Codes that name no furniture, and cells that a short line does not reach: nothing is drawn and
        // nothing restored.
        QuietCase{"OtherCodes", CharacterFirst, {u"0X00", u"0od0", u"0", u"0000"}, 0},
        // A box whose top lies 25 rows below the character's feet is still scanned, over those 25 rows.
        QuietCase{"FurnitureBelowTheCharacter", CharacterFirst, GridLines(4, 4, u'0', {{4, 4, u'I'}}),
                  25 * 39}),
    CaseName());

// The character is drawn on the last "O" of the Char grid, far down a long row, while an Enter repaints
// around the first one, beside an item box: the scan runs between the box and a character hundreds of
// pixels away. Only the points of the box's surface are visited, each once, and the box stays as
// it stands, since the character covers none of it.
TEST(FurnitureOverlap, ACharacterFarFromTheCellScansOnlyTheFurnituresSurface) {
    const int columns = 60;
    TestRoom t(GridLines(1, columns, u'O'), GridLines(1, columns, u'X', {{1, 1, u'O'}, {1, columns, u'O'}}),
               GridLines(1, columns, u'0', {{1, 2, u'I'}}));
    const Surface& box = t.host.Sprites().picItemBox;
    ASSERT_GT(t.room.CharX - t.room.FurniX.at(2), 10 * box.Width());
    const Surface before = *t.host.Stage();

    RepaintFurnitureOverlap(t.room, t.host, 1, 1);

    EXPECT_EQ(t.host.caption(), "Y=1 X=1");
    EXPECT_GT(t.host.yieldCount(), 0);
    EXPECT_LE(t.host.yieldCount(), box.Width() * box.Height());
    EXPECT_EQ(*t.host.Stage(), before);
}

TEST(FurnitureOverlap, NoCaseGivenRestoresNothing) {
    TestRoom t;
    const Surface before = *t.host.Stage();
    RestoreFurniturePixels(t.room, t.host, 1, 1, 0, 1, False, False, False);
    EXPECT_EQ(t.host.yieldCount(), 0);
    EXPECT_EQ(*t.host.Stage(), before);
}

// --- The overlap repaint's rows ---------------------------------------------------------------------

struct TopRowCase {
    const char* name;
    int charRow, charColumn;  // in a 3 x 3 floor
    Mark box;
    long points;
};

// The test sprites with an item box whose top row is opaque (a white edge, as the drink machine's
// picture has).
SpriteSet SpritesWithAnOpaqueBoxTop() {
    SpriteSet sprites = MakeTestSprites();
    for (int x = 1; x < sprites.picItemBox.areaWidth() - 1; ++x) {
        SetPixel(sprites.picItemBox, x, 0, 0x00FFFFFF);
        SetPixel(sprites.picItemBoxMask, x, 0, 0);
    }
    return sprites;
}

class FurnitureTopRow : public ::testing::TestWithParam<TopRowCase>, public TestRoom {
public:
    FurnitureTopRow() : TestRoom(SpritesWithAnOpaqueBoxTop()) {}
};

// The item box with the opaque top row stands in front of the character, its top row across the character's
// picture. The repaint puts all of the box back over the body, its top row too, in as many points as before.
TEST_P(FurnitureTopRow, IsPutBackOverTheCharacter) {
    const TopRowCase& c = GetParam();
    run(GridText({u"OOO", u"OOO", u"OOO"}),
        GridText(GridLines(3, 3, u'X', {{c.charRow, c.charColumn, u'O'}})),
        GridText(GridLines(3, 3, u'0', {c.box})));
    ASSERT_EQ(room.SettingsInvalid, False);
    const int n = cell(c.box.row, c.box.column);
    const int fx = room.FurniX.at(n);
    const int fy = room.FurniY.at(n);
    ASSERT_GT(fy, room.CharY);  // the top row crosses the body's rectangle
    DrawBody(room, host, room.Facing);
    const Surface before = stage();
    const long yieldsBefore = host.yieldCount();

    RepaintFurnitureOverlap(room, host, static_cast<std::int16_t>(c.charColumn),
                            static_cast<std::int16_t>(c.charRow));

    EXPECT_EQ(host.yieldCount() - yieldsBefore, c.points);
    int topRowShown = 0;
    for (int x = room.CharX; x < room.CharX + room.CharWidth; ++x) {
        const bool opaque = GetPixel(host.Sprites().picItemBoxMask, x - fx, 0) == 0;
        if (opaque && GetPixel(before, x, fy) != 0x00FFFFFF) {
            EXPECT_EQ(GetPixel(stage(), x, fy), 0x00FFFFFFu) << x;
            ++topRowShown;
        }
    }
    EXPECT_GT(topRowShown, 0);
}

INSTANTIATE_TEST_SUITE_P(FurnitureOverlap, FurnitureTopRow,
                         ::testing::Values(
                             // Right: the box one column on, 40 rows of 20 columns.
                             TopRowCase{"Right", 1, 1, {1, 2, u'I'}, 40 * 20},
                             // Left: the box one row on, 40 rows of 25 columns.
                             TopRowCase{"Left", 1, 2, {2, 2, u'I'}, 40 * 25}),
                         CaseName());

}  // namespace
}  // namespace toval
