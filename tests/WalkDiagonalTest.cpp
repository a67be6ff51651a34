#include <gtest/gtest.h>

#include <vector>

#include "BodySprites.h"
#include "FurnitureOverlap.h"
#include "TestRoom.h"
#include "TestSprites.h"
#include "WalkDiagonal.h"

namespace toval {
namespace {

enum class Chord { UpLeft, LeftDown, UpRight, RightDown };

void Step(TestRoom& t, Chord chord, std::int16_t second) {
    const Boolean upLeft = ToBoolean(chord == Chord::UpLeft);
    const Boolean leftDown = ToBoolean(chord == Chord::LeftDown);
    const Boolean upRight = ToBoolean(chord == Chord::UpRight);
    const Boolean rightDown = ToBoolean(chord == Chord::RightDown);
    WalkDiagonal(t.room, t.host, upLeft, leftDown, upRight, rightDown, second);
}

// An open 5 x 5 floor with the character in the middle, facing right.
TestRoom OpenRoom() {
    return TestRoom(GridLines(5, 5, u'O'), GridLines(5, 5, u'X', {{3, 3, u'O'}}), GridLines(5, 5, u'0'));
}

struct StepCase {
    const char* name;
    Chord chord;
    std::int16_t second;
    int targetRow;
    int targetColumn;
    bool recomputesY;  // else CharX
    std::int32_t facing;
};

class DiagonalStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(DiagonalStep, MovesOneDiagonalAndFacesTheSecondKey) {
    const StepCase& c = GetParam();
    TestRoom t = OpenRoom();
    const Room start = t.room;
    const long refreshesBefore = t.host.refreshCount();
    Step(t, c.chord, c.second);

    const int target = TileIndex(t.room, c.targetRow, c.targetColumn);
    if (c.recomputesY) {
        // Half a tile (17) below the target's y, less the old body's height (102), plus 7.
        EXPECT_EQ(t.room.CharY, t.room.TileY.at(target) - 78);
        EXPECT_EQ(t.room.CharX, start.CharX);
    } else {
        EXPECT_EQ(t.room.CharX, t.room.TileX.at(target) + 7);
        EXPECT_EQ(t.room.CharY, start.CharY);
    }
    EXPECT_EQ(t.CharacterCell(), std::make_pair(c.targetRow, c.targetColumn));
    EXPECT_TRUE(t.room.CharGrid.at(3, 3) == u'X');
    EXPECT_EQ(t.room.Facing, c.facing);
    const BodySprite body = *SelectBodySprite(t.host.Sprites(), c.facing, false);
    EXPECT_EQ(t.room.CharWidth, body.sprite.Width());
    EXPECT_EQ(t.room.CharHeight, body.sprite.Height());
    EXPECT_EQ(GetPixel(*t.host.Stage(), t.room.CharX + 10, t.room.CharY + 40), GetPixel(body.sprite, 10, 40));
    if (!c.recomputesY) {
        // 52 pixels aside, the old place shows the room again.
        EXPECT_EQ(GetPixel(*t.host.Stage(), start.CharX + 10, start.CharY + 40),
                  GetPixel(*t.host.Snapshot(), start.CharX + 10, start.CharY + 40));
    }
    EXPECT_EQ(t.host.caption(), PositionCaption(c.targetRow, c.targetColumn));
    EXPECT_EQ(t.host.refreshCount() - refreshesBefore, 2);  // the repaint's and the step's own
    EXPECT_EQ(t.room.IsWalking, False);
}

// Each chord can end facing either of its keys: Up then Right faces right, Right then Up faces up.
INSTANTIATE_TEST_SUITE_P(
    WalkDiagonal, DiagonalStep,
    ::testing::Values(StepCase{"UpThenRight", Chord::UpRight, 39, 2, 4, false, FacingRight},
                      StepCase{"RightThenUp", Chord::UpRight, 38, 2, 4, false, FacingUp},
                      StepCase{"UpThenLeft", Chord::UpLeft, 37, 2, 2, true, FacingLeft},
                      StepCase{"LeftThenUp", Chord::UpLeft, 38, 2, 2, true, FacingUp},
                      StepCase{"LeftThenDown", Chord::LeftDown, 40, 4, 2, false, FacingDown},
                      StepCase{"DownThenLeft", Chord::LeftDown, 37, 4, 2, false, FacingLeft},
                      StepCase{"RightThenDown", Chord::RightDown, 40, 4, 4, true, FacingDown},
                      StepCase{"DownThenRight", Chord::RightDown, 39, 4, 4, true, FacingRight}),
    CaseName());

struct BlockedCase {
    const char* name;
    std::vector<std::u16string> map;
    std::vector<std::u16string> furniture;
    Chord chord;
};

class DiagonalBlocked : public ::testing::TestWithParam<BlockedCase> {};

// From the top left corner: nothing at all changes, not even the facing.
TEST_P(DiagonalBlocked, ChangesNothing) {
    const BlockedCase& c = GetParam();
    TestRoom t(c.map, GridLines(3, 3, u'X', {{1, 1, u'O'}}), c.furniture);
    t.host.SetCaption("before");
    const Room before = t.room;
    const Surface stage = *t.host.Stage();
    Step(t, c.chord, 38);
    EXPECT_EQ(t.room.CharGrid, before.CharGrid);
    EXPECT_EQ(t.room.CharX, before.CharX);
    EXPECT_EQ(t.room.CharY, before.CharY);
    EXPECT_EQ(t.room.Facing, before.Facing);
    EXPECT_EQ(*t.host.Stage(), stage);
    EXPECT_EQ(t.host.caption(), "before");
    EXPECT_EQ(t.host.refreshCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    WalkDiagonal, DiagonalBlocked,
    ::testing::Values(
        BlockedCase{"OutsideUpLeft", GridLines(3, 3, u'O'), GridLines(3, 3, u'0'), Chord::UpLeft},
        BlockedCase{"OutsideUpRight", GridLines(3, 3, u'O'), GridLines(3, 3, u'0'), Chord::UpRight},
        BlockedCase{"OutsideLeftDown", GridLines(3, 3, u'O'), GridLines(3, 3, u'0'), Chord::LeftDown},
        BlockedCase{"NoFloor", GridLines(3, 3, u'O', {{2, 2, u'X'}}), GridLines(3, 3, u'0'),
                    Chord::RightDown},
        BlockedCase{"ItemBox", GridLines(3, 3, u'O'), GridLines(3, 3, u'0', {{2, 2, u'I'}}),
                    Chord::RightDown},
        BlockedCase{"DrinkMachine", GridLines(3, 3, u'O'), GridLines(3, 3, u'0', {{2, 2, u'D'}}),
                    Chord::RightDown}),
    CaseName());

TEST(WalkDiagonal, CanEndInTheLastRowAndColumn) {
    TestRoom t(GridLines(3, 3, u'O'), GridLines(3, 3, u'X', {{2, 2, u'O'}}), GridLines(3, 3, u'0'));
    Step(t, Chord::RightDown, 40);
    EXPECT_EQ(t.CharacterCell(), std::make_pair(3, 3));
    EXPECT_EQ(t.host.caption(), "Y=3 X=3");
}

// A step up or down computes CharY with the old body's height: facing up (103 high) before a step
// that ends facing right puts the new body one pixel higher than a fresh placement would.
TEST(WalkDiagonal, AVerticalStepUsesTheOldBodysHeight) {
    TestRoom t = OpenRoom();
    t.room.Facing = FacingUp;
    SetBodyMetrics(t.room, t.host);
    Step(t, Chord::RightDown, 39);
    EXPECT_EQ(t.room.CharY, t.room.TileY.at(TileIndex(t.room, 4, 4)) - 79);
    EXPECT_EQ(t.room.CharHeight, 102);
}

TEST(WalkDiagonal, ASidewaysStepWhileDrinkingPlacesTheBodyWithoutCorrection) {
    TestRoom t = OpenRoom();
    t.room.IsDrinking = True;
    t.room.Facing = FacingLeft;
    t.room.CharX -= 8;  // as the drink switch left it
    SetBodyMetrics(t.room, t.host);
    Step(t, Chord::UpRight, 37);
    EXPECT_EQ(t.room.CharX, t.room.TileX.at(TileIndex(t.room, 2, 4)) + 7);
    EXPECT_EQ(t.room.CharWidth, 49);
}

TEST(WalkDiagonal, OnlyTheFirstOfTwoCharactersMoves) {
    TestRoom t(GridLines(3, 3, u'O'), GridLines(3, 3, u'X', {{1, 1, u'O'}, {2, 3, u'O'}}),
               GridLines(3, 3, u'0'));
    Step(t, Chord::RightDown, 40);
    EXPECT_TRUE(t.room.CharGrid.at(1, 1) == u'X');
    EXPECT_TRUE(t.room.CharGrid.at(2, 2) == u'O');
    EXPECT_TRUE(t.room.CharGrid.at(2, 3) == u'O');
}

// No character in the grid: nothing happens. No body is drawn where CharX and CharY still say, the
// facing stays, and no repaint runs (one once ran for row 0, column 0, and wrote "Y=0 X=0").
TEST(WalkDiagonal, WithoutACharacterNothingHappens) {
    TestRoom t(GridLines(3, 3, u'O'), GridLines(3, 3, u'X'), GridLines(3, 3, u'0', {{1, 2, u'I'}}));
    t.room.CharX = 290;
    t.room.CharY = 150;
    t.room.CharWidth = 39;
    t.room.CharHeight = 102;
    t.host.Stage()->fill(0x00123456);
    const std::int32_t facing = t.room.Facing;
    Step(t, Chord::UpRight, 40);
    EXPECT_EQ(t.room.Facing, facing);
    EXPECT_EQ(GetPixel(*t.host.Stage(), 300, 190), 0x00123456u);
    EXPECT_EQ(t.host.caption(), MainTitle);
    EXPECT_EQ(t.host.yieldCount(), 0);
}

TEST(WalkDiagonal, ASecondKeyThatIsNoArrowKeepsTheFacingAndDrawsNoBody) {
    TestRoom t = OpenRoom();
    Step(t, Chord::UpRight, 13);
    EXPECT_EQ(t.room.Facing, FacingRight);
    EXPECT_EQ(t.CharacterCell(), std::make_pair(2, 4));
    EXPECT_EQ(GetPixel(*t.host.Stage(), t.room.CharX + 10, t.room.CharY + 40),
              GetPixel(*t.host.Snapshot(), t.room.CharX + 10, t.room.CharY + 40));
}

}  // namespace
}  // namespace toval
