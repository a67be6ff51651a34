#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace toval {

// One event that a script plays on the stage after the build: a key going down or up (its
// virtual-key code), a left click at a point of the stage's drawing area (the whole walk by mouse it
// starts), a new press of "Run" with the same settings, a line said in the chat line (its UTF-8 bytes),
// or time passing on the chat's clock (code milliseconds).
struct ScriptedEvent {
    enum class Kind { KeyDown, KeyUp, Click, Run, Say, Wait };
    Kind kind;
    int code = 0;
    int x = 0;  // a click's point
    int y = 0;
    std::string text{};  // a line said
    friend bool operator==(const ScriptedEvent&, const ScriptedEvent&) = default;
};

// Reads a --keys sequence: tokens separated by spaces, each one of
//   d<code>    the key goes down
//   u<code>    the key comes up
//   <code>     the key goes down, then up
//   <a>+<b>    a chord: a down, b down, b up, a up
//   click:X,Y  a left click at the point (X, Y) of the stage's drawing area
//   run        "Run" is pressed again
//   say:TEXT   TEXT is said in the chat line; TEXT is percent-encoded UTF-8 (%20 a space, %3A a
//              colon, %25 a percent sign, %XX any byte)
//   wait:MS    MS milliseconds pass before the next line is said
// where a code is a decimal number (13 Enter, 37 to 40 the arrows, any other a key that means
// nothing). Returns the events in order, or nothing with the reason in `error`.
std::optional<std::vector<ScriptedEvent>> ParseKeySequence(std::string_view text, std::string& error);

}  // namespace toval
