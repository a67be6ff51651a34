/*
 * Checks the character's body: the size SetBodyMetrics records in the room, the picture DrawBody
 * puts on the stage, and the rectangle EraseCharacter copies back from the snapshot. Erasing
 * relies on the size recorded last, so a turn has to erase first, then draw the new direction,
 * then set Facing and record its size. Two tables go through the directions and the drinking
 * state; the single tests check that order and the edges.
 */
#include <gtest/gtest.h>

#include <string>

#include "BodySprites.h"
#include "TestRoom.h"
#include "TestSprites.h"

namespace toval {
namespace {

// A case is named after its direction and whether the character drinks: "Up", "LeftDrinking",
// "Direction7".
std::string BodyName(std::int32_t direction, Boolean drinking) {
    // The direction is the index, so the names must stand in the order of the facing values; the
    // range check keeps other numbers out of the array.
    static constexpr const char* Names[] = {"None", "Up", "Down", "Left", "Right"};
    const std::string name = direction >= FacingNone && direction <= FacingRight
                                 ? Names[direction]
                                 : "Direction" + std::to_string(direction);
    return drinking != False ? name + "Drinking" : name;
}

// Serves both tables, since each case type has the fields direction and drinking. Test names must
// be unique within a suite, so a table cannot hold the same pair twice.
template <typename Case>
std::string BodyCaseName(const ::testing::TestParamInfo<Case>& info) {
    return BodyName(info.param.direction, info.param.drinking);
}

struct MetricsCase {
    std::int32_t direction;  // the facing
    Boolean drinking;
    int width;
    int height;
};

class SetBodyMetricsTable : public ::testing::TestWithParam<MetricsCase> {};

TEST_P(SetBodyMetricsTable, RecordsTheSizeOfTheSelectedBody) {
    const MetricsCase c = GetParam();
    ScreenlessHost host(MakeTestSprites());
    Room room;
    room.Facing = c.direction;
    room.IsDrinking = c.drinking;
    SetBodyMetrics(room, host);
    EXPECT_EQ(room.CharWidth, c.width);
    EXPECT_EQ(room.CharHeight, c.height);
}

// Up and left are 41 by 103 and widen to 49 with a drink, while down and right stay 39 by 102. A
// facing outside the four, such as 7, gets the size of right.
INSTANTIATE_TEST_SUITE_P(
    BodySprites, SetBodyMetricsTable,
    ::testing::Values(MetricsCase{FacingNone, False, 39, 102},  // not placed yet: right
                      MetricsCase{FacingNone, True, 39, 102}, MetricsCase{FacingUp, False, 41, 103},
                      MetricsCase{FacingUp, True, 49, 103}, MetricsCase{FacingDown, False, 39, 102},
                      MetricsCase{FacingDown, True, 39, 102}, MetricsCase{FacingLeft, False, 41, 103},
                      MetricsCase{FacingLeft, True, 49, 103}, MetricsCase{FacingRight, False, 39, 102},
                      MetricsCase{FacingRight, True, 39, 102}, MetricsCase{7, True, 39, 102}),
    BodyCaseName<MetricsCase>);

struct DrawCase {
    int direction;
    Boolean drinking;
    Color color;  // the fill of the body drawn; 0 for none
};

class DrawBodyTable : public ::testing::TestWithParam<DrawCase> {};

// A point inside every body's image, away from its outline.
constexpr int InsideX = 10;
// With the body at (100, 20) the test reads pixel (110, 60), well within 39 by 102, the smallest
// size in the table above.
constexpr int InsideY = 40;

TEST_P(DrawBodyTable, DrawsTheBodyOfTheGivenDirectionNotOfFacing) {
    const DrawCase c = GetParam();
    TestRoom t;
    t.room.IsDrinking = c.drinking;
    t.room.Facing = FacingDown;  // never the direction drawn, unless given
    t.room.CharX = 100;
    t.room.CharY = 20;
    const Surface before = *t.host.Stage();
    const Room state = t.room;
    DrawBody(t.room, t.host, c.direction);
    if (c.color == 0) {
        EXPECT_EQ(*t.host.Stage(), before);
    } else {
        EXPECT_EQ(GetPixel(*t.host.Stage(), 100 + InsideX, 20 + InsideY), c.color);
    }
    EXPECT_EQ(t.room.Facing, state.Facing);
    EXPECT_EQ(t.room.CharWidth, state.CharWidth);
    EXPECT_EQ(t.room.CharHeight, state.CharHeight);
}

// FacingNone and 5 draw nothing, although SetBodyMetrics gives FacingNone the size of right.
INSTANTIATE_TEST_SUITE_P(BodySprites, DrawBodyTable,
                         ::testing::Values(DrawCase{FacingUp, False, TestColor::BodyUp},
                                           DrawCase{FacingUp, True, TestColor::BodyUpDrink},
                                           DrawCase{FacingDown, False, TestColor::BodyDown},
                                           DrawCase{FacingDown, True, TestColor::BodyDownDrink},
                                           DrawCase{FacingLeft, False, TestColor::BodyLeft},
                                           DrawCase{FacingLeft, True, TestColor::BodyLeftDrink},
                                           DrawCase{FacingRight, False, TestColor::BodyRight},
                                           DrawCase{FacingRight, True, TestColor::BodyRightDrink},
                                           DrawCase{FacingNone, False, 0}, DrawCase{5, True, 0}),
                         BodyCaseName<DrawCase>);

// The size is a stored value: setting IsDrinking leaves it at 41 until the next SetBodyMetrics
// makes it 49, so in between it still describes the body drawn before.
TEST(BodySprites, DrinkingTakesEffectOnTheMetricsOnlyAtSetBodyMetrics) {
    ScreenlessHost host(MakeTestSprites());
    Room room;
    room.Facing = FacingLeft;
    SetBodyMetrics(room, host);
    room.IsDrinking = True;
    EXPECT_EQ(room.CharWidth, 41);
    SetBodyMetrics(room, host);
    EXPECT_EQ(room.CharWidth, 49);
    EXPECT_EQ(room.CharHeight, 103);
}

// Erase, draw the new direction, record it: the next erase removes exactly the body drawn last.
TEST(BodySprites, ATurnFromRightToLeftWhileDrinkingErasesTheOldSizeAndDrawsTheNew) {
    TestRoom t;
    t.room.IsDrinking = True;
    const Room& room = t.room;
    const Surface& snapshot = *t.host.Snapshot();
    const int x = room.CharX;
    const int y = room.CharY;

    EraseCharacter(room, t.host);
    EXPECT_EQ(GetPixel(*t.host.Stage(), x + 20, y + 50), GetPixel(snapshot, x + 20, y + 50));
    DrawBody(room, t.host, FacingLeft);
    t.room.Facing = FacingLeft;
    // Without this step the last erase would use the size from before the turn and could leave the
    // right-hand columns of the wider body on the stage.
    SetBodyMetrics(t.room, t.host);
    EXPECT_EQ(room.CharWidth, 49);
    EXPECT_EQ(room.CharHeight, 103);
    EXPECT_EQ(GetPixel(*t.host.Stage(), x + 42, y + 50), TestColor::BodyLeftDrink);  // beyond 39 columns

    EraseCharacter(room, t.host);
    EXPECT_EQ(*t.host.Stage(), snapshot);
}

TEST(BodySprites, EraseCopiesOnlyTheCharactersRectangleFromTheSnapshot) {
    TestRoom t;
    t.host.Stage()->fill(0x00123456);
    EraseCharacter(t.room, t.host);
    const Room& r = t.room;
    // The loops go one pixel past each side of the rectangle, whose right and bottom ends are
    // exclusive: with CharX 100 and CharWidth 39, columns 100 to 138 are copied, and 99 and 139
    // keep the fill.
    for (int y = r.CharY - 1; y <= r.CharY + r.CharHeight; ++y) {
        for (int x = r.CharX - 1; x <= r.CharX + r.CharWidth; ++x) {
            const bool inside =
                x >= r.CharX && y >= r.CharY && x < r.CharX + r.CharWidth && y < r.CharY + r.CharHeight;
            ASSERT_EQ(GetPixel(*t.host.Stage(), x, y),
                      inside ? GetPixel(*t.host.Snapshot(), x, y) : 0x00123456u)
                << x << "," << y;
        }
    }
}

// The size is set by hand so that the erase has a rectangle to copy; neither call may load the
// main window as a side effect.
TEST(BodySprites, NothingIsDrawnWithoutAMainWindow) {
    ScreenlessHost host(MakeTestSprites());
    Room room;
    room.CharWidth = 39;
    room.CharHeight = 102;
    EraseCharacter(room, host);
    DrawBody(room, host, FacingRight);
    EXPECT_FALSE(host.mainWindowLoaded());
}

}  // namespace
}  // namespace toval
