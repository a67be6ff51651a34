#include <gtest/gtest.h>

#include <string>

#include "KeyDispatch.h"
#include "Session.h"
#include "TestRoom.h"

namespace toval {
namespace {

TEST(KeyDown, AppendsTheCodeAndASemicolon) {
    std::string KeyBuffer;
    KeyDown(KeyBuffer, 38);
    KeyDown(KeyBuffer, 39);
    KeyDown(KeyBuffer, 39);  // auto-repeat appends again
    KeyDown(KeyBuffer, 0);
    KeyDown(KeyBuffer, 1000);
    EXPECT_EQ(KeyBuffer, "38;39;39;0;1000;");
    KeyDown(KeyBuffer, -5);
    EXPECT_EQ(KeyBuffer, "38;39;39;0;1000;");
}

TEST(DecodeKeyBuffer, TakesTwoCodesOnlyFromABufferOfExactlyTwo) {
    struct Case {
        const char* buffer;
        std::int16_t first;
        std::int16_t second;
    };
    const Case cases[] = {
        {"", 0, 0},           {"38;", 38, 0},     {"38;39;", 38, 39},
        {"38;39;40;", 38, 0}, {"13;38;", 13, 38}, {"99999;38;", 0, 38},
        {"x;37;", 0, 37},     {"38", 0, 0},       {"32767;1;", 32767, 1},
        {"-38;39;", 0, 39},
    };
    for (const Case& c : cases) {
        const DecodedKeys keys = DecodeKeyBuffer(c.buffer);
        EXPECT_EQ(keys.first, c.first) << c.buffer;
        EXPECT_EQ(keys.second, c.second) << c.buffer;
    }
}

struct DispatchCase {
    const char* name;
    const char* buffer;
    int row;  // where the character then stands
    int column;
    std::int32_t facing;
    Boolean drinking;
};

class Dispatch : public ::testing::TestWithParam<DispatchCase> {};

// One key release, by the buffer it finds. The character stands on cell (3, 3) of an open 5 x 5
// floor, facing right toward a drink machine on (3, 4).
TEST_P(Dispatch, StartsAtMostOneActionAndEmptiesTheBuffer) {
    const DispatchCase& c = GetParam();
    TestRoom t(GridLines(5, 5, u'O'), GridLines(5, 5, u'X', {{3, 3, u'O'}}),
               GridLines(5, 5, u'0', {{3, 4, u'D'}}));
    std::string KeyBuffer = c.buffer;
    DispatchKeys(t.room, t.host, KeyBuffer);
    EXPECT_EQ(t.CharacterCell(), std::make_pair(c.row, c.column));
    EXPECT_EQ(t.room.Facing, c.facing);
    EXPECT_EQ(t.room.IsDrinking, c.drinking);
    EXPECT_EQ(KeyBuffer, "");
    EXPECT_EQ(t.room.IsDispatching, False);
    EXPECT_EQ(t.room.IsWalking, False);
}

INSTANTIATE_TEST_SUITE_P(KeyDispatch, Dispatch,
                         ::testing::Values(DispatchCase{"Empty", "", 3, 3, FacingRight, False},
                                           DispatchCase{"Up", "38;", 2, 3, FacingUp, False},
                                           DispatchCase{"UpThenRight", "38;39;", 2, 4, FacingRight, False},
                                           DispatchCase{"RightThenUp", "39;38;", 2, 4, FacingUp, False},
                                           DispatchCase{"UpThenLeft", "38;37;", 2, 2, FacingLeft, False},
                                           DispatchCase{"LeftThenDown", "37;40;", 4, 2, FacingDown, False},
                                           DispatchCase{"DownThenRight", "40;39;", 4, 4, FacingRight, False},
                                           DispatchCase{"UpTwice", "38;38;", 2, 3, FacingUp, False},
                                           DispatchCase{"UpAndDown", "38;40;", 2, 3, FacingUp, False},
                                           DispatchCase{"LeftAndRight", "37;39;", 3, 2, FacingLeft, False},
                                           DispatchCase{"DownTwice", "40;40;", 4, 3, FacingDown, False},
                                           DispatchCase{"ShiftThenUp", "16;38;", 3, 3, FacingRight, False},
                                           DispatchCase{"AThenLeft", "65;37;", 3, 3, FacingRight, False},
                                           DispatchCase{"EnterThenUp", "13;38;", 3, 3, FacingRight, True},
                                           DispatchCase{"Enter", "13;", 3, 3, FacingRight, True},
                                           DispatchCase{"UpThreeTimes", "38;38;38;", 2, 3, FacingUp, False},
                                           DispatchCase{"UpRightRight", "38;39;39;", 2, 3, FacingUp, False},
                                           DispatchCase{"RightBlocked", "39;", 3, 3, FacingRight, False},
                                           DispatchCase{"HugeCodeThenUp", "99999;38;", 3, 3, FacingRight,
                                                        False}),
                         CaseName());

TEST(KeyDispatch, AReleaseDuringADispatchOnlyEmptiesTheBuffer) {
    TestRoom t;
    t.room.IsDispatching = True;
    const Room before = t.room;
    std::string KeyBuffer = "38;";
    DispatchKeys(t.room, t.host, KeyBuffer);
    EXPECT_EQ(KeyBuffer, "");
    EXPECT_EQ(t.room.IsDispatching, True);
    EXPECT_EQ(t.room.CharGrid, before.CharGrid);
    EXPECT_EQ(t.host.yieldCount(), 0);
}

TEST(KeyDispatch, AReleaseDuringAWalkStartsNothing) {
    TestRoom t;
    t.room.IsWalking = True;
    const Room before = t.room;
    std::string KeyBuffer = "40;";
    DispatchKeys(t.room, t.host, KeyBuffer);
    EXPECT_EQ(KeyBuffer, "");
    EXPECT_EQ(t.room.IsDispatching, False);
    EXPECT_EQ(t.room.IsWalking, True);
    EXPECT_EQ(t.room.CharGrid, before.CharGrid);
    EXPECT_EQ(t.host.yieldCount(), 0);
}

TEST(KeyDispatch, UnloadingTheMainWindowEndsTheWalk) {
    Room room;
    room.IsWalking = True;
    room.IsDispatching = True;
    UnloadMainWindow(room);
    EXPECT_EQ(room.IsWalking, False);
    EXPECT_EQ(room.IsDispatching, True);
}

}  // namespace
}  // namespace toval
