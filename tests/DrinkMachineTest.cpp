#include <gtest/gtest.h>

#include <vector>

#include "BodySprites.h"
#include "BuiltRoom.h"
#include "DrinkMachine.h"
#include "FurnitureOverlap.h"
#include "TestRoom.h"
#include "TestSprites.h"

namespace toval {
namespace {

// The character on cell (2, 2) of an open 3 x 3 floor, shown facing the given way.
struct RoomFacing : TestRoom {
    RoomFacing(std::int32_t facing, std::initializer_list<Mark> furniture)
        : TestRoom(GridLines(3, 3, u'O'), GridLines(3, 3, u'X', {{2, 2, u'O'}}),
                   GridLines(3, 3, u'0', furniture)) {
        room.Facing = facing;
        EraseCharacter(room, host);
        DrawBody(room, host, facing);
        SetBodyMetrics(room, host);
    }
};

struct DrinkCase {
    const char* name;
    std::int32_t facing;
    Mark machine;  // the cell in front, on the grid's edge
    int shift;     // the change of CharX
    int width;
    int height;
    Color color;
};

class DrinkSwitch : public ::testing::TestWithParam<DrinkCase> {};

TEST_P(DrinkSwitch, DrawsTheDrinkingBodyOfTheFacing) {
    const DrinkCase& c = GetParam();
    RoomFacing t(c.facing, {c.machine});
    const Room before = t.room;
    UseFacingObject(t.room, t.host);

    EXPECT_EQ(t.room.IsDrinking, True);
    EXPECT_EQ(t.room.Facing, c.facing);
    EXPECT_EQ(t.room.CharX, before.CharX + c.shift);
    EXPECT_EQ(t.room.CharY, before.CharY);
    EXPECT_EQ(t.room.CharWidth, c.width);
    EXPECT_EQ(t.room.CharHeight, c.height);
    EXPECT_EQ(t.room.CharGrid, before.CharGrid);
    // The head: no machine in these rooms reaches up to it.
    EXPECT_EQ(GetPixel(*t.host.Stage(), t.room.CharX + 10, t.room.CharY + 5), c.color);
    EXPECT_EQ(t.host.caption(), "Y=2 X=2");

    // A second Enter changes nothing: no second shift, no new picture.
    const Room drinking = t.room;
    const Surface stage = *t.host.Stage();
    UseFacingObject(t.room, t.host);
    EXPECT_EQ(t.room.CharX, drinking.CharX);
    EXPECT_EQ(*t.host.Stage(), stage);
}

// Each machine stands in the first or last row or column.
INSTANTIATE_TEST_SUITE_P(
    DrinkMachine, DrinkSwitch,
    ::testing::Values(DrinkCase{"Right", FacingRight, {2, 3, u'D'}, 0, 39, 102, TestColor::BodyRightDrink},
                      DrinkCase{"Left", FacingLeft, {2, 1, u'D'}, -8, 49, 103, TestColor::BodyLeftDrink},
                      DrinkCase{"Down", FacingDown, {3, 2, u'D'}, 0, 39, 102, TestColor::BodyDownDrink},
                      DrinkCase{"Up", FacingUp, {1, 2, u'D'}, 0, 49, 103, TestColor::BodyUpDrink}),
    CaseName());

// Facing left, the 8-pixel wider drinking body keeps the plain body's right edge.
TEST(DrinkMachine, TheLeftDrinkingBodyKeepsThePlainBodysRightEdge) {
    RoomFacing t(FacingLeft, {{2, 1, u'D'}});
    const int x = t.room.CharX;
    const int y = t.room.CharY + 50;
    EXPECT_EQ(GetPixel(*t.host.Stage(), x + 34, y), TestColor::BodyLeft);
    UseFacingObject(t.room, t.host);
    EXPECT_EQ(GetPixel(*t.host.Stage(), x + 34, y), TestColor::BodyLeftDrink);
    EXPECT_EQ(GetPixel(*t.host.Stage(), x + 36, y), GetPixel(*t.host.Snapshot(), x + 36, y));
    EXPECT_EQ(GetPixel(*t.host.Stage(), x - 6, y), TestColor::BodyLeftDrink);
}

struct NothingCase {
    const char* name;
    std::int32_t facing;
    std::vector<std::u16string> map;
    std::vector<std::u16string> furniture;
};

class NothingToUse : public ::testing::TestWithParam<NothingCase> {};

// Nothing usable in front: no picture changes, but the metrics, the caption and the refresh happen.
TEST_P(NothingToUse, OnlyRepaintsAndRefreshes) {
    const NothingCase& c = GetParam();
    TestRoom t(c.map, GridLines(3, 3, u'X', {{1, 1, u'O'}}), c.furniture);
    t.room.Facing = c.facing;
    t.room.CharWidth = 0;  // set again from the facing
    const Surface before = *t.host.Stage();
    const long refreshesBefore = t.host.refreshCount();
    UseFacingObject(t.room, t.host);
    EXPECT_EQ(t.room.IsDrinking, False);
    EXPECT_EQ(*t.host.Stage(), before);
    EXPECT_EQ(t.room.CharWidth, SelectBodySprite(t.host.Sprites(), c.facing, false)->sprite.Width());
    EXPECT_EQ(t.host.caption(), "Y=1 X=1");
    EXPECT_EQ(t.host.refreshCount() - refreshesBefore, 2);
}

INSTANTIATE_TEST_SUITE_P(
    DrinkMachine, NothingToUse,
    ::testing::Values(
        NothingCase{"ItemBox", FacingRight, GridLines(3, 3, u'O'), GridLines(3, 3, u'0', {{1, 2, u'I'}})},
        NothingCase{"FreeFloor", FacingDown, GridLines(3, 3, u'O'), GridLines(3, 3, u'0')},
        NothingCase{"LowerCaseD", FacingDown, GridLines(3, 3, u'O'), GridLines(3, 3, u'0', {{2, 1, u'd'}})},
        NothingCase{"NoFloorButNoMachine", FacingDown, GridLines(3, 3, u'O', {{2, 1, u'X'}}),
                    GridLines(3, 3, u'0')},
        NothingCase{"TopEdge", FacingUp, GridLines(3, 3, u'O'), GridLines(3, 3, u'D')},
        NothingCase{"LeftEdge", FacingLeft, GridLines(3, 3, u'O'), GridLines(3, 3, u'D')}),
    CaseName());

TEST(DrinkMachine, AMachineWithoutFloorUnderItIsUsedAllTheSame) {
    TestRoom t(GridLines(3, 3, u'O', {{1, 2, u'X'}}), GridLines(3, 3, u'X', {{1, 1, u'O'}}),
               GridLines(3, 3, u'0', {{1, 2, u'D'}}));
    UseFacingObject(t.room, t.host);
    EXPECT_EQ(t.room.IsDrinking, True);
}

// No character: nothing is used and nothing repainted, and the title keeps the window's own text
// (it once showed "Y=0 X=0").
TEST(DrinkMachine, WithoutACharacterNothingHappens) {
    TestRoom t(GridLines(3, 3, u'O'), GridLines(3, 3, u'X'), GridLines(3, 3, u'D'));
    t.room.Facing = FacingDown;
    const Surface before = *t.host.Stage();
    const long refreshesBefore = t.host.refreshCount();
    UseFacingObject(t.room, t.host);
    EXPECT_EQ(t.room.IsDrinking, False);
    EXPECT_EQ(t.host.caption(), MainTitle);
    EXPECT_EQ(*t.host.Stage(), before);
    EXPECT_EQ(t.host.refreshCount(), refreshesBefore);
    EXPECT_EQ(t.host.yieldCount(), 0);
}

TEST(DrinkMachine, ANewRunEndsTheDrinking) {
    RoomFacing t(FacingRight, {{2, 3, u'D'}});
    UseFacingObject(t.room, t.host);
    ASSERT_EQ(t.room.IsDrinking, True);
    t.Run(GridLines(3, 3, u'O'), GridLines(3, 3, u'X', {{2, 2, u'O'}}),
          GridLines(3, 3, u'0', {{2, 3, u'D'}}));
    EXPECT_EQ(t.room.IsDrinking, False);
    UseFacingObject(t.room, t.host);
    EXPECT_EQ(t.room.IsDrinking, True);
}

TEST(DrinkMachine, StartDrinkingTakesOnlyTheCodeD) {
    RoomFacing t(FacingRight, {});
    const Surface before = *t.host.Stage();
    for (const std::u16string code : {u"d", u"DD", u"", u"I"}) {
        StartDrinking(t.room, t.host, code);
        EXPECT_EQ(t.room.IsDrinking, False);
    }
    EXPECT_EQ(*t.host.Stage(), before);
}

// --- A drinking character turning toward the left edge ---------------------------------------------

struct EdgeTurnCase {
    const char* name;
    std::vector<std::vector<int>> away;  // the presses that turn it away from the edge, and back into
                                         // facing up beside the machine
};

class DrinkingAtTheLeftEdge : public BuiltRoom, public ::testing::WithParamInterface<EdgeTurnCase> {};

// The character on (2, 1) drinks from the machine above it, then turns toward the left edge: the
// wider body stands 6 pixels further left, and there it stays however often it turns away and back.
TEST_P(DrinkingAtTheLeftEdge, StandsWhereTheFirstTurnPutIt) {
    run(GridText({u"OOO", u"OOO", u"OOO"}), GridText({u"XXX", u"OXX", u"XXX"}),
        GridText({u"D00", u"000", u"000"}));
    Press({KeyCode::Up});  // blocked by the machine: turns up
    Press({KeyCode::Enter});
    ASSERT_EQ(room.IsDrinking, True);
    const int x = room.CharX;

    Press({KeyCode::Left});
    ASSERT_EQ(room.Facing, FacingLeft);
    ASSERT_EQ(room.CharX, x - 6);
    const Surface firstTurn = stage();

    for (int turn = 2; turn <= 10; ++turn) {
        for (const std::vector<int>& press : GetParam().away) {
            Press(press);
        }
        ASSERT_EQ(CharacterCell(), std::make_pair(2, 1));
        ASSERT_EQ(room.Facing, FacingUp);
        Press({KeyCode::Left});
        EXPECT_EQ(room.CharX, x - 6) << "turn " << turn;
        EXPECT_TRUE(stage() == firstTurn) << "turn " << turn;
    }
}

INSTANTIATE_TEST_SUITE_P(
    DrinkMachine, DrinkingAtTheLeftEdge,
    ::testing::Values(
        // Up is blocked by the machine: a turn in place.
        EdgeTurnCase{"TurnUpInPlace", {{KeyCode::Up}}},
        // A step straight down the stage to (3, 2) and back up to (2, 1) keeps CharX as it was.
        EdgeTurnCase{"StepDownAndBack", {{KeyCode::Right, KeyCode::Down}, {KeyCode::Left, KeyCode::Up}}}),
    CaseName());

}  // namespace
}  // namespace toval
