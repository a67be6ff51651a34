#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DefaultRoom.h"
#include "KeyDispatch.h"
#include "TestRoom.h"

namespace toval {
namespace {

// The main window's keyboard: key events arrive through the headless host's yield hook, at a chosen
// yield of a running action, as the platform would deliver them.
struct KeyboardRoom {
    TestRoom t;

    void Press(int code) { t.session.PressKey(code); }
    void Release() { t.session.ReleaseKey(); }
    const std::string& KeyBuffer() const { return t.session.keyBuffer(); }
    void Type(int code) {
        Press(code);
        Release();
    }
    // Runs what at yield number `at` of the next action.
    void At(long at, std::function<void()> what) {
        const long base = t.host.yieldCount();
        t.host.onYield = [this, base, at, what] {
            if (t.host.yieldCount() - base == at)
                what();
        };
    }
    // The yields of the action a key starts when nothing disturbs it.
    static long UndisturbedYields(int code) {
        KeyboardRoom quiet;
        quiet.Type(code);
        return quiet.t.host.yieldCount();
    }
    void CloseMainWindow() { t.session.CloseMainWindow(); }
};

struct Keyboard : ::testing::Test, KeyboardRoom {};

// The default room has the character on (1, 1), facing right at an item box; (2, 1) below is free.

TEST_F(Keyboard, AReleaseDuringAWalkOnlyEmptiesTheBuffer) {
    bool guarded = false;
    At(3000, [&] {
        Press(39);
        Release();  // Right: would walk on, were the walk not running
        guarded = KeyBuffer().empty() && t.room.IsDispatching == True && t.room.IsWalking == True;
    });
    Type(40);
    EXPECT_TRUE(guarded);
    EXPECT_EQ(t.CharacterCell(), std::make_pair(2, 1));
    EXPECT_EQ(t.host.yieldCount(), UndisturbedYields(40));  // one walk, run to its end
    EXPECT_EQ(KeyBuffer(), "");
}

TEST_F(Keyboard, KeysPressedDuringAWalkAreDroppedNotQueued) {
    At(100, [&] { Press(38); });
    Type(40);
    EXPECT_EQ(KeyBuffer(), "");
    EXPECT_EQ(t.room.IsDispatching, False);
    Release();  // the release of the key pressed during the walk finds nothing to do
    EXPECT_EQ(t.CharacterCell(), std::make_pair(2, 1));
    EXPECT_EQ(t.room.Facing, FacingDown);
}

TEST_F(Keyboard, ASecondWalkNeverStartsWhileOneIsUnderWay) {
    int releases = 0;
    const long base = t.host.yieldCount();
    t.host.onYield = [&] {
        if ((t.host.yieldCount() - base) % 500 == 0) {
            Type(40);  // auto-repeat and releases all through the walk
            ++releases;
        }
    };
    Type(40);
    EXPECT_EQ(releases, UndisturbedYields(40) / 500);
    EXPECT_EQ(t.CharacterCell(), std::make_pair(2, 1));
}

TEST_F(Keyboard, AReleaseDuringARepaintOnlyEmptiesTheBuffer) {
    At(400, [&] { Type(40); });
    Type(13);  // Enter facing the item box: nothing to use, then the 800-point repaint
    EXPECT_EQ(t.host.yieldCount(), 800);
    EXPECT_EQ(t.CharacterCell(), std::make_pair(1, 1));
    EXPECT_EQ(t.host.caption(), "Y=1 X=1");
    EXPECT_EQ(KeyBuffer(), "");
}

// Closing the main window during an action ends the action at once, with nothing left walking or
// dispatching; the next "Run" brings the room back, and it walks again.
struct CloseDuring {
    const char* name;
    int key;
    long at;        // the yield of the action the close arrives at
    long yields;    // the yields of the action in all
    bool boxAhead;  // a 3 x 3 room with an item box in front of the character's cell to the right
};

class CloseDuringAnAction : public Keyboard, public ::testing::WithParamInterface<CloseDuring> {};

TEST_P(CloseDuringAnAction, EndsTheActionAtOnce) {
    const CloseDuring& c = GetParam();
    if (c.boxAhead) {
        t.Run(GridLines(3, 3, u'O'), GridLines(3, 3, u'X', {{1, 1, u'O'}}),
              GridLines(3, 3, u'0', {{2, 3, u'I'}}));
    }
    At(c.at, [&] { CloseMainWindow(); });
    Type(c.key);
    EXPECT_EQ(t.host.yieldCount(), c.yields);
    EXPECT_EQ(t.room.IsWalking, False);
    EXPECT_EQ(t.room.IsDispatching, False);
    EXPECT_EQ(KeyBuffer(), "");

    t.host.onYield = nullptr;
    t.Run({DefaultMapLines.begin(), DefaultMapLines.end()},
          {DefaultCharLines.begin(), DefaultCharLines.end()},
          {DefaultFurniLines.begin(), DefaultFurniLines.end()});
    Type(40);
    EXPECT_EQ(t.CharacterCell(), std::make_pair(2, 1));
}

INSTANTIATE_TEST_SUITE_P(Reentrancy, CloseDuringAnAction,
                         ::testing::Values(
                             // The pass that saw the window go, then the walk's last yield.
                             CloseDuring{"Walk", 40, 3000, 3001, false},
                             // Enter facing the item box: nothing to use, then the 800-point repaint.
                             CloseDuring{"Repaint", 13, 400, 400, false},
                             // A walk Right onto (1, 2) ends with the repaint of the box on (2, 3), in front
                             // of it: 27 rows of 39 columns after the walk's 8000 passes.
                             CloseDuring{"TheLastRepaintOfAWalk", 39, 8100, 8101, true}),
                         CaseName());

// "Run" during an action builds the new room; the action then ends at once and draws nothing more,
// so the stage stays as the build left it and the state is the new room's.
struct RunDuring {
    const char* name;
    int key;
    long at;
};

class RunDuringAnAction : public Keyboard, public ::testing::WithParamInterface<RunDuring> {};

TEST_P(RunDuringAnAction, EndsTheActionAtOnce) {
    const RunDuring& c = GetParam();
    // A smaller room than the one the action started in, with the character elsewhere.
    const auto map = GridLines(2, 2, u'O');
    const auto chars = GridLines(2, 2, u'X', {{2, 2, u'O'}});
    const auto furniture = GridLines(2, 2, u'0', {{1, 2, u'I'}});
    const TestRoom fresh(map, chars, furniture);
    Surface afterRun;
    At(c.at, [&] {
        t.Run(map, chars, furniture);
        afterRun = *t.host.Stage();
    });
    Type(c.key);
    EXPECT_EQ(t.room.IsWalking, False);
    EXPECT_EQ(t.room.IsDispatching, False);
    EXPECT_EQ(t.room.CharGrid, fresh.room.CharGrid);
    EXPECT_EQ(t.room.CharX, fresh.room.CharX);
    EXPECT_EQ(t.room.CharY, fresh.room.CharY);
    EXPECT_EQ(t.room.Facing, fresh.room.Facing);
    EXPECT_EQ(*t.host.Stage(), afterRun);
}

INSTANTIATE_TEST_SUITE_P(Reentrancy, RunDuringAnAction,
                         ::testing::Values(RunDuring{"Walk", 40, 3000}, RunDuring{"Repaint", 13, 400}),
                         CaseName());

}  // namespace
}  // namespace toval
