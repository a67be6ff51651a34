/*
 * Checks how the text of the --keys option becomes a list of session events, and that malformed
 * text gives no list but an error naming the option.
 */
#include <gtest/gtest.h>

#include "KeySequence.h"

namespace toval {
namespace {

using Kind = SessionEvent::Kind;

// A chord releases its keys in reverse order: 37+38 gives press 37, press 38, release 38, release
// 37. Waits make no event of their own but add up in the last field of later speech: 250, then 250
// + 50 = 300. Percent codes are bytes of UTF-8, so %e2%80%a6 is one character.
TEST(KeySequence, ReadsEveryKindOfToken) {
    std::string error;
    const std::optional<std::vector<SessionEvent>> events = ParseKeySequence(
        "  d38 u38\t40 37+38 run 65 click:320,240 click:-5,0 say:a%20b%3Ac%25%e2%80%a6 wait:250 say: "
        "wait:50 say:%D7%A9",
        error);
    ASSERT_TRUE(events.has_value()) << error;
    const std::vector<SessionEvent> expected = {
        {Kind::KeyPress, 38},
        {Kind::KeyRelease, 38},
        {Kind::KeyPress, 40},
        {Kind::KeyRelease, 40},
        {Kind::KeyPress, 37},
        {Kind::KeyPress, 38},
        {Kind::KeyRelease, 38},
        {Kind::KeyRelease, 37},
        {Kind::Run, 0},
        {Kind::KeyPress, 65},
        {Kind::KeyRelease, 65},
        {Kind::Click, 0, 320, 240},
        {Kind::Click, 0, -5, 0},
        {Kind::Say, 0, 0, 0, u"a b:c%\u2026", 0},
        {Kind::Say, 0, 0, 0, u"", 250},
        {Kind::Say, 0, 0, 0, u"\u05e9", 300},
    };
    EXPECT_EQ(*events, expected);
    // An empty text is valid and gives an empty list, not a missing one.
    EXPECT_EQ(ParseKeySequence("", error), std::vector<SessionEvent>());
}

// Words are case-sensitive, a chord holds two keys at most, and a space ends a token, so "d 38"
// fails at the bare "d".
TEST(KeySequence, RefusesWhatIsNoKey) {
    for (const char* text :
         {"x",           "d",          "u-1",        "-40",           "38+",         "+38",
          "38+39+40",    "RUN",        "4O",         "99999999999",   "d 38",        "click:",
          "click:320",   "click:320,", "click:,240", "click:320;240", "click:3.5,2", "click:1,2,3",
          "click:--1,2", "say:%",      "say:%4",     "say:%zz",       "say:a%2",     "wait:",
          "wait:-5",     "wait:1.5",   "SAY:x"}) {
        // A new string for each text keeps an earlier message from satisfying the check.
        std::string error;
        EXPECT_FALSE(ParseKeySequence(text, error).has_value()) << text;
        EXPECT_NE(error.find("in --keys"), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace toval
