#include <gtest/gtest.h>

#include "BuiltRoom.h"
#include "Floor.h"
#include "Walls.h"

namespace toval {
namespace {

constexpr Color Black = 0;
constexpr Color Paper = 0x001EC80A;  // the colour text "10,200,30"

// The default room's floor and walls alone, on a stage cleared to a colour that neither uses.
struct DefaultWalls : BuiltRoom {
    static constexpr Color Cleared = 0x00808080;
    void SetUp() override {
        SettingsTexts texts = DefaultSettingsTexts();
        texts.colorText = u"10,200,30";
        run(texts);
        stage().fill(Cleared);
        DrawFloor(room, host);
        DrawWalls(room, host);
    }
};

TEST_F(DefaultWalls, OutlineStandsOnTheFloorCorners) {
    EXPECT_EQ(room.WallX, (std::array<std::int32_t, 5>{61, 321, 607, 61, 321}));
    EXPECT_EQ(room.WallY, (std::array<std::int32_t, 5>{333, 203, 346, 233, 103}));
}

// One pixel column of the stage, from y top down to y bottom, all of one colour.
struct ColumnCase {
    const char* what;
    int x, top, bottom;
    Color color;
};

TEST_F(DefaultWalls, ColumnsAreBlackOrPaperedAsTheyShould) {
    const ColumnCase cases[] = {
        {"shared edge", 321, 104, 203, Black},
        {"right wall's outer edge", 607, 247, 346, Black},
        {"left wall's outer edge, between its ends", 61, 234, 332, Paper},
        {"left wall, first column", 62, 233, 331, Paper},
        {"left wall, last column of the loop", 319, 105, 203, Paper},
        {"left wall, column next to the shared edge", 320, 104, 202, Paper},
        {"right wall, first column, twice", 322, 105, 203, Paper},
        {"right wall, last column of the loop", 605, 247, 344, Paper},
        {"right wall, column next to its outer edge", 606, 248, 345, Paper},
    };
    for (const ColumnCase& c : cases) {
        for (int y = c.top; y <= c.bottom; ++y) {
            ASSERT_EQ(GetPixel(stage(), c.x, y), c.color) << c.what << ": column " << c.x << ", y " << y;
        }
    }
    // The outer edge of the left wall keeps its black at its two ends only.
    EXPECT_EQ(GetPixel(stage(), 61, 333), Black);
    EXPECT_EQ(GetPixel(stage(), 61, 233), Black);
}

TEST_F(DefaultWalls, EveryPairOfColumnsStepsOnePixel) {
    // The left wall rises one pixel every two columns: columns 62 + 2k and 63 + 2k start at 331 - k.
    for (int k = 0; k < 129; ++k) {
        for (int x : {62 + 2 * k, 63 + 2 * k}) {
            ASSERT_EQ(GetPixel(stage(), x, 331 - k), Paper) << x;
            ASSERT_NE(GetPixel(stage(), x, 332 - k), Paper) << x;
        }
    }
    // The right wall falls one pixel every two columns: columns 322 + 2k and 323 + 2k end at 203 + k.
    for (int k = 0; k < 142; ++k) {
        for (int x : {322 + 2 * k, 323 + 2 * k}) {
            ASSERT_EQ(GetPixel(stage(), x, 203 + k), Paper) << x;
            ASSERT_NE(GetPixel(stage(), x, 204 + k), Paper) << x;
        }
    }
}

using WallsTest = BuiltRoom;

TEST_F(WallsTest, AFloorOfOneRowBuildsOnItsOwnBackCorner) {
    runDefault();
    run(GridText({u"OOO"}), GridText({u"XXX"}), GridText({u"000"}));
    // The left wall runs from the new left corner to the top tip of cell (1, 1), (321, 355), and no
    // longer to the default room's back corner (321, 203).
    EXPECT_EQ(room.WallX, (std::array<std::int32_t, 5>{295, 321, 399, 295, 321}));
    EXPECT_EQ(room.WallY, (std::array<std::int32_t, 5>{368, 355, 394, 268, 255}));
}

TEST_F(WallsTest, WallsWithoutWidthGetNoColumnsFromTheirLoops) {
    // The back corner lies left of the left corner and on the right corner's column: neither loop
    // runs, and only the single columns after them are papered.
    host.HideMainWindow();
    room.FloorCorner = {PicturePoint{100, 300}, PicturePoint{90, 250}, PicturePoint{90, 300}};
    room.WallpaperColor = static_cast<std::int32_t>(Paper);
    DrawWalls(room, host);
    int papered = 0;
    for (int y = 0; y < StageAreaHeight; ++y)
        for (int x = 0; x < StageAreaWidth; ++x)
            papered += GetPixel(stage(), x, y) == Paper;
    // Left wall: column 100 from 299 to 201. Right wall: column 89 from 299 to 202, column 91 from
    // 249 to 152.
    EXPECT_EQ(papered, 99 + 98 + 98);
}

TEST_F(WallsTest, CornersFarApartOverflow) {
    host.HideMainWindow();
    room.FloorCorner = {PicturePoint{100, -2'147'483'600}, PicturePoint{1000, 250}, PicturePoint{2000, 300}};
    EXPECT_THROW(DrawWalls(room, host), OverflowError);
}

TEST_F(WallsTest, AnOverflowInTheWallsLeavesTheRestOfTheBuild) {
    // One row records no back corner; an old one far to the left puts the walls out of range.
    room.FloorCorner[1] = PicturePoint{-32500, 0};
    run(GridText({u"OOO"}), GridText({u"XXO"}), GridText({u"I00"}));
    ASSERT_EQ(room.SettingsInvalid, False);
    EXPECT_EQ(room.WallX[0], 295);
    EXPECT_EQ(room.FurniX.at(1), 294);
    EXPECT_EQ(room.CharX, 346 + 7);
    EXPECT_EQ(GetPixel(stage(), room.CharX + 10, room.CharY + 50), TestColor::BodyRight);
    EXPECT_TRUE(host.mainWindowVisible());
}

}  // namespace
}  // namespace toval
