#include <gtest/gtest.h>

#include <vector>

#include "BodySprites.h"
#include "FurnitureOverlap.h"
#include "TestRoom.h"
#include "TestSprites.h"
#include "WalkStraight.h"

namespace toval {
namespace {

enum class Key { Left, Right, Up, Down };

void Walk(TestRoom& t, Key key) {
    const Boolean left = ToBoolean(key == Key::Left);
    const Boolean right = ToBoolean(key == Key::Right);
    const Boolean up = ToBoolean(key == Key::Up);
    const Boolean down = ToBoolean(key == Key::Down);
    WalkStraight(t.room, t.host, left, right, up, down);
}

// An open 5 x 5 floor with the character in the middle.
TestRoom OpenRoom() {
    return TestRoom(GridLines(5, 5, u'O'), GridLines(5, 5, u'X', {{3, 3, u'O'}}), GridLines(5, 5, u'0'));
}

struct Point {
    std::int32_t x;
    std::int32_t y;
    friend bool operator==(Point, Point) = default;
};

// A walk Right onto a cell at (x, y): frames on passes 2000, 4000, 6000 and 8000, each drawn at once
// on the stage, standing at (x + 2, y - 96), (x + 4, y - 90), (x + 6, y - 84), (x + 8, y - 78).
TEST(WalkStraight, DrawsFourFramesOnEvery2000thPass) {
    TestRoom t = OpenRoom();
    const int target = TileIndex(t.room, 3, 4);
    const int x = t.room.TileX.at(target);
    const int y = t.room.TileY.at(target);
    const Point start{t.room.CharX, t.room.CharY};
    std::vector<Point> seen;
    std::vector<Color> drawn;
    bool walkingThroughout = true;
    t.host.onYield = [&] {
        const long pass = t.host.yieldCount();
        walkingThroughout = walkingThroughout && t.room.IsWalking == True;
        if (pass == 1999 || (pass <= 8000 && pass % 2000 == 0)) {
            seen.push_back({t.room.CharX, t.room.CharY});
            drawn.push_back(GetPixel(*t.host.Stage(), t.room.CharX + 10, t.room.CharY + 40));
        }
    };
    Walk(t, Key::Right);

    const std::vector<Point> expected = {
        start, {x + 2, y - 96}, {x + 4, y - 90}, {x + 6, y - 84}, {x + 8, y - 78}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(drawn, std::vector<Color>(5, TestColor::BodyRight));
    EXPECT_TRUE(walkingThroughout);
    EXPECT_EQ(t.host.yieldCount(), 8001);  // 8000 passes, no furniture to repaint, one yield at the end
    EXPECT_EQ(t.room.IsWalking, False);
}

struct EndCase {
    const char* name;
    Key key;
    Boolean drinking;
    int targetRow;
    int targetColumn;
    int dx;  // the end position relative to the target's tile
    int dy;
    std::int32_t facing;
    int width;
    int height;
    Color color;
};

class WalkEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(WalkEnd, EndsOnTheTargetCellFacingItsWay) {
    const EndCase& c = GetParam();
    TestRoom t = OpenRoom();
    t.room.IsDrinking = c.drinking;
    const long refreshesBefore = t.host.refreshCount();
    Walk(t, c.key);

    const int target = TileIndex(t.room, c.targetRow, c.targetColumn);
    EXPECT_EQ(t.room.CharX, t.room.TileX.at(target) + c.dx);
    EXPECT_EQ(t.room.CharY, t.room.TileY.at(target) + c.dy);
    EXPECT_EQ(t.room.Facing, c.facing);
    EXPECT_EQ(t.room.CharWidth, c.width);
    EXPECT_EQ(t.room.CharHeight, c.height);
    EXPECT_EQ(t.CharacterCell(), std::make_pair(c.targetRow, c.targetColumn));
    EXPECT_TRUE(t.room.CharGrid.at(3, 3) == u'X');
    EXPECT_EQ(t.host.caption(), PositionCaption(c.targetRow, c.targetColumn));
    EXPECT_EQ(GetPixel(*t.host.Stage(), t.room.CharX + 10, t.room.CharY + 40), c.color);
    EXPECT_GT(t.host.refreshCount(), refreshesBefore);
    EXPECT_EQ(t.room.IsWalking, False);
}

INSTANTIATE_TEST_SUITE_P(
    WalkStraight, WalkEnd,
    ::testing::Values(
        EndCase{"Right", Key::Right, False, 3, 4, 8, -78, FacingRight, 39, 102, TestColor::BodyRight},
        EndCase{"Down", Key::Down, False, 4, 3, 8, -78, FacingDown, 39, 102, TestColor::BodyDown},
        EndCase{"Left", Key::Left, False, 3, 2, 8, -79, FacingLeft, 41, 103, TestColor::BodyLeft},
        EndCase{"Up", Key::Up, False, 2, 3, 8, -79, FacingUp, 41, 103, TestColor::BodyUp},
        EndCase{"LeftDrinking", Key::Left, True, 3, 2, 3, -78, FacingLeft, 49, 103, TestColor::BodyLeftDrink},
        EndCase{"UpDrinking", Key::Up, True, 2, 3, 8, -79, FacingUp, 49, 103, TestColor::BodyUpDrink},
        EndCase{"RightDrinking", Key::Right, True, 3, 4, 8, -78, FacingRight, 39, 102,
                TestColor::BodyRightDrink}),
    CaseName());

// A key toward a cell the character cannot enter or toward the grid's edge: the character stays.
struct StayCase {
    const char* name;
    std::vector<std::u16string> map;
    std::vector<std::u16string> furniture;
    Key key;
    std::int32_t facingBefore;
    Boolean drinking;
    bool turns;     // the body of the key's direction is drawn
    int shift;      // the change of CharX
    bool repaints;  // the caption shows the cell and the stage is refreshed
    long yields;    // the repaint's points, and the walk's own last yield unless it was blocked
};

class WalkStay : public ::testing::TestWithParam<StayCase> {};

TEST_P(WalkStay, TurnsOnlyWhenFacingAnotherWay) {
    const StayCase& c = GetParam();
    // The character stands in the top left corner, on row 1 and column 1.
    TestRoom t(c.map, GridLines(3, 3, u'X', {{1, 1, u'O'}}), c.furniture);
    t.room.Facing = c.facingBefore;
    t.room.IsDrinking = c.drinking;
    SetBodyMetrics(t.room, t.host);
    EraseCharacter(t.room, t.host);
    DrawBody(t.room, t.host, t.room.Facing);
    const Surface before = *t.host.Stage();
    const Room state = t.room;
    t.host.SetCaption("before");
    const long refreshesBefore = t.host.refreshCount();

    Walk(t, c.key);

    const std::int32_t d = c.key == Key::Left   ? FacingLeft
                           : c.key == Key::Up   ? FacingUp
                           : c.key == Key::Down ? FacingDown
                                                : FacingRight;
    EXPECT_EQ(t.room.CharGrid, state.CharGrid);
    EXPECT_EQ(t.room.CharX, state.CharX + c.shift);
    EXPECT_EQ(t.room.CharY, state.CharY);
    EXPECT_EQ(t.room.Facing, c.turns || c.facingBefore == d ? d : c.facingBefore);
    EXPECT_EQ(t.room.IsWalking, False);
    EXPECT_EQ(t.host.yieldCount(), c.yields);
    if (c.turns) {
        const std::optional<BodySprite> body = SelectBodySprite(t.host.Sprites(), d, c.drinking != False);
        EXPECT_EQ(t.room.CharWidth, body->sprite.Width());
        // The head: no furniture in these rooms reaches up to it.
        EXPECT_EQ(GetPixel(*t.host.Stage(), t.room.CharX + 10, t.room.CharY + 5),
                  GetPixel(body->sprite, 10, 5));
    } else {
        EXPECT_EQ(*t.host.Stage(), before);
    }
    EXPECT_EQ(t.host.caption(), c.repaints ? "Y=1 X=1" : "before");
    EXPECT_EQ(t.host.refreshCount() - refreshesBefore, c.repaints ? 2 : 0);
}

const std::vector<std::u16string> OpenMap = GridLines(3, 3, u'O');
const std::vector<std::u16string> FreeFloor = GridLines(3, 3, u'0');
const std::vector<std::u16string> BoxOnTheRight = GridLines(3, 3, u'0', {{1, 2, u'I'}});
const std::vector<std::u16string> MachineBelow = GridLines(3, 3, u'0', {{2, 1, u'D'}});
const std::vector<std::u16string> NoFloorBelow = GridLines(3, 3, u'O', {{2, 1, u'X'}});

INSTANTIATE_TEST_SUITE_P(
    WalkStraight, WalkStay,
    ::testing::Values(
        // The grid's edge: the character faces it and the repaint runs, whether it turned or not.
        StayCase{"LeftEdgeFacingLeft", OpenMap, FreeFloor, Key::Left, FacingLeft, False, false, 0, true, 1},
        StayCase{"LeftEdgeFacingUp", OpenMap, FreeFloor, Key::Left, FacingUp, False, true, 0, true, 1},
        StayCase{"LeftEdgeDrinking", OpenMap, FreeFloor, Key::Left, FacingDown, True, true, -6, true, 1},
        StayCase{"UpEdgeFacingRight", OpenMap, FreeFloor, Key::Up, FacingRight, False, true, 0, true, 1},
        StayCase{"UpEdgeFacingUp", OpenMap, FreeFloor, Key::Up, FacingUp, True, false, 0, true, 1},
        // Blocked by furniture or by a missing tile: a turn when facing another way, else nothing at all.
        StayCase{"BoxAheadFacingIt", OpenMap, BoxOnTheRight, Key::Right, FacingRight, False, false, 0, false,
                 0},
        StayCase{"BoxAheadFacingUp", OpenMap, BoxOnTheRight, Key::Right, FacingUp, False, true, 0, true,
                 40 * 20},
        StayCase{"NoFloorAheadFacingIt", NoFloorBelow, FreeFloor, Key::Down, FacingDown, False, false, 0,
                 false, 0},
        StayCase{"NoFloorAheadFacingRight", NoFloorBelow, FreeFloor, Key::Down, FacingRight, True, true, 0,
                 true, 0},
        StayCase{"MachineAheadFacingLeft", OpenMap, MachineBelow, Key::Down, FacingLeft, False, true, 0, true,
                 91 * 32}),
    CaseName());

TEST(WalkStraight, RightAtTheLastColumnTurnsAndRepaintsThere) {
    TestRoom t(OpenMap, GridLines(3, 3, u'X', {{1, 3, u'O'}}), FreeFloor);
    t.room.Facing = FacingUp;
    Walk(t, Key::Right);
    EXPECT_EQ(t.room.Facing, FacingRight);
    EXPECT_EQ(t.host.caption(), "Y=1 X=3");
    EXPECT_EQ(t.CharacterCell(), std::make_pair(1, 3));
}

TEST(WalkStraight, ADownWalkMovesOneCellOnly) {
    TestRoom t(GridLines(4, 3, u'O'), GridLines(4, 3, u'X', {{1, 2, u'O'}}), GridLines(4, 3, u'0'));
    Walk(t, Key::Down);
    EXPECT_EQ(t.CharacterCell(), std::make_pair(2, 2));
    EXPECT_EQ(t.host.yieldCount(), 8001);
}

// With two characters the first in row order is handled; an edge on Left, Up or Down lets the scan
// go on to the second, an edge on Right does not.
TEST(WalkStraight, TwoCharactersLeftAtTheEdgeGoesOnToTheSecond) {
    TestRoom t(OpenMap, GridLines(3, 3, u'X', {{1, 1, u'O'}, {2, 3, u'O'}}), FreeFloor);
    Walk(t, Key::Left);
    EXPECT_TRUE(t.room.CharGrid.at(1, 1) == u'O');
    EXPECT_TRUE(t.room.CharGrid.at(2, 2) == u'O');
    EXPECT_TRUE(t.room.CharGrid.at(2, 3) == u'X');
    EXPECT_EQ(t.host.caption(), "Y=2 X=2");
}

TEST(WalkStraight, TwoCharactersRightAtTheEdgeStopsAfterTheFirst) {
    TestRoom t(OpenMap, GridLines(3, 3, u'X', {{1, 3, u'O'}, {2, 1, u'O'}}), FreeFloor);
    const Grid chars = t.room.CharGrid;
    Walk(t, Key::Right);
    EXPECT_EQ(t.room.CharGrid, chars);
    EXPECT_EQ(t.host.caption(), "Y=1 X=3");
}

TEST(WalkStraight, NoFlagSetDoesNothingButEndTheScan) {
    TestRoom t = OpenRoom();
    const Surface before = *t.host.Stage();
    WalkStraight(t.room, t.host, False, False, False, False);
    EXPECT_EQ(*t.host.Stage(), before);
    EXPECT_EQ(t.host.yieldCount(), 1);
    EXPECT_EQ(t.room.IsWalking, False);
}

// After a "Run" whose grids do not fit, the grids are the half-filled new ones while the stage and
// the cell tables are the old room's: every key still reads only inside them.
TEST(WalkStraight, KeysAfterARunThatDidNotFitReadOnlyInsideTheGrids) {
    for (const Key key : {Key::Left, Key::Right, Key::Up, Key::Down}) {
        TestRoom t = OpenRoom();
        t.Run(GridLines(6, 7, u'O'), {u"XXXXXXX", u"XO"}, {u"0000000", u"00"});
        ASSERT_EQ(t.room.SettingsInvalid, True);
        Walk(t, key);
        EXPECT_EQ(t.room.IsWalking, False);
    }
}

}  // namespace
}  // namespace toval
