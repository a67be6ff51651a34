/*
 * Follows keys from press to action: codes gather as text in a buffer, a release decodes that text
 * into at most two codes, and the room then walks, starts a drink or does nothing. The tests take
 * the two text functions first, then whole dispatches on a small floor, and last a room that has
 * no character. IsDispatching and IsWalking are the state they share: with either one set, a
 * release throws its keys away, so the checks look at both flags as well as at the emptied buffer.
 */
#include <gtest/gtest.h>

#include <string>

#include "BuiltRoom.h"
#include "KeyDispatch.h"
#include "Session.h"
#include "TestRoom.h"

namespace toval {
namespace {

// A semicolon closes each code, and 0 and 1000 are stored like other keys. A negative code is
// dropped whole: after -5 the text is unchanged, with no stray sign or semicolon.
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

// The semicolons decide how many codes there are: "38" without one holds none, and three codes
// give just the first. A part that is no number, is negative or does not fit 16 bits turns into 0
// but keeps its place, so "99999;38;" gives 0 and 38, not 38 and 0.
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
    // DispatchKeys empties the buffer it is given, so the case's text is copied into a string of
    // its own.
    std::string KeyBuffer = c.buffer;
    DispatchKeys(t.room, t.host, KeyBuffer);
    EXPECT_EQ(t.CharacterCell(), std::make_pair(c.row, c.column));
    EXPECT_EQ(t.room.Facing, c.facing);
    EXPECT_EQ(t.room.IsDrinking, c.drinking);
    EXPECT_EQ(KeyBuffer, "");
    // The walk runs to its end inside DispatchKeys, so both flags are down again by the time it
    // returns.
    EXPECT_EQ(t.room.IsDispatching, False);
    EXPECT_EQ(t.room.IsWalking, False);
}

// Two arrows at right angles make one diagonal step, and the later one gives the facing: "38;37;"
// goes from (3, 3) to (2, 2) facing left. With equal or opposite arrows just the first counts.
// Three codes decode to the first alone, so "38;39;39;" is a plain step up to (2, 3). A first code
// that is neither an arrow nor Enter starts nothing, even with an arrow behind it.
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

// The flag belongs to the dispatch already under way, so the refused release must leave it set;
// clearing it here would let a further release start a second action inside the first.
TEST(KeyDispatch, AReleaseDuringADispatchOnlyEmptiesTheBuffer) {
    TestRoom t;
    t.room.IsDispatching = True;
    const Room before = t.room;
    std::string KeyBuffer = "38;";
    DispatchKeys(t.room, t.host, KeyBuffer);
    EXPECT_EQ(KeyBuffer, "");
    EXPECT_EQ(t.room.IsDispatching, True);
    EXPECT_EQ(t.room.CharGrid, before.CharGrid);
    // No yield means that no walk was begun, not even one that ended on the cell it started from.
    EXPECT_EQ(t.host.yieldCount(), 0);
}

// Here the dispatch flag starts out down and has to be down afterwards too, while IsWalking stays
// up because the walk that set it has not ended.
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

// The main window closes in the middle of a walk, with a key down: the walk ends with the window, the
// key goes with its buffer, and nothing is left dispatching.
TEST(KeyDispatch, ClosingTheMainWindowEndsTheWalkAndItsKeys) {
    TestRoom t;
    bool closed = false;
    // The host calls this from inside the walk. The closed flag limits it to the first yield, so
    // that the window is closed once, and the walk has to be over as soon as CloseMainWindow
    // returns.
    t.host.onYield = [&] {
        if (!closed) {
            closed = true;
            t.session.PressKey(KeyCode::Left);
            t.session.CloseMainWindow();
            EXPECT_EQ(t.room.IsWalking, False);
        }
    };
    t.Press({KeyCode::Down});
    // Without a yield the callback would not have run, and the checks below would say nothing
    // about closing in mid-walk.
    ASSERT_TRUE(closed);
    EXPECT_FALSE(t.host.mainWindowLoaded());
    EXPECT_TRUE(t.session.keyBuffer().empty());
    EXPECT_EQ(t.room.IsWalking, False);
    EXPECT_EQ(t.room.IsDispatching, False);
}

// --- A room without a character ---------------------------------------------------------------------

struct KeysCase {
    const char* name;
    std::vector<std::vector<int>> presses;
};

class WithoutACharacter : public BuiltRoom, public ::testing::WithParamInterface<KeysCase> {};

// The default room's character leaves its place, size and facing in the room state; the next room
// has none. Its keys change nothing: no body is drawn, nothing is repainted, the title stays.
TEST_P(WithoutACharacter, TheKeysChangeNothing) {
    // This run is what leaves old character values behind; without it the keys would meet a fresh
    // room state and the test would prove less.
    runDefault();
    run(GridText({u"OOO", u"OOO", u"OOO"}), GridText({u"XXX", u"XXX", u"XXX"}),
        GridText({u"0D0", u"I00", u"00I"}));
    ASSERT_EQ(room.SettingsInvalid, False);
    // The copies are taken after the second run, so they hold the new room together with the
    // values left over from the first.
    const Room state = room;
    const Surface shown = stage();
    const Surface background = snapshot();

    // The outer list is a sequence, and the codes of an inner list are pressed together as a
    // chord. Checking after each press shows that no press relies on a later one to clear the
    // buffer or the flags.
    for (const std::vector<int>& press : GetParam().presses) {
        Press(press);
        EXPECT_TRUE(session.keyBuffer().empty());
        EXPECT_EQ(room.IsDispatching, False);
        EXPECT_EQ(room.IsWalking, False);
    }

    EXPECT_TRUE(stage() == shown);
    EXPECT_TRUE(snapshot() == background);
    EXPECT_EQ(host.caption(), MainTitle);
    EXPECT_EQ(room.CharGrid, state.CharGrid);
    EXPECT_EQ(room.CharX, state.CharX);
    EXPECT_EQ(room.CharY, state.CharY);
    EXPECT_EQ(room.CharWidth, state.CharWidth);
    EXPECT_EQ(room.CharHeight, state.CharHeight);
    EXPECT_EQ(room.Facing, state.Facing);
    EXPECT_EQ(room.IsDrinking, False);
}

// Enter is tried alone and after a chord, since a drink and a walk would each use the leftover
// place and facing in their own way.
INSTANTIATE_TEST_SUITE_P(
    KeyDispatch, WithoutACharacter,
    ::testing::Values(KeysCase{"Enter", {{KeyCode::Enter}}},
                      KeysCase{"Arrows", {{KeyCode::Left}, {KeyCode::Up}, {KeyCode::Right}, {KeyCode::Down}}},
                      KeysCase{"Chords",
                               {{KeyCode::Up, KeyCode::Right},
                                {KeyCode::Right, KeyCode::Up},
                                {KeyCode::Left, KeyCode::Down},
                                {KeyCode::Down, KeyCode::Right},
                                {KeyCode::Up, KeyCode::Left}}},
                      KeysCase{"ChordThenEnter", {{KeyCode::Down, KeyCode::Left}, {KeyCode::Enter}}}),
    CaseName());

}  // namespace
}  // namespace toval
