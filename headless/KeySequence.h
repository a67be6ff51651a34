#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "SessionEvents.h"

namespace toval {

// Reads a --keys sequence: tokens separated by spaces, each one of
//   d<code>    the key goes down
//   u<code>    the key comes up
//   <code>     the key goes down, then up
//   <a>+<b>    a chord: a down, b down, b up, a up
//   click:X,Y  a left click at the point (X, Y) of the stage's drawing area
//   run        "Run" is pressed again
//   say:TEXT   TEXT is said in the chat line; TEXT is percent-encoded UTF-8 (%20 a space, %3A a
//              colon, %25 a percent sign, %XX any byte)
//   wait:MS    MS milliseconds pass on the chat's clock, which starts at 0, before the next line said
// where a code is a decimal number (13 Enter, 37 to 40 the arrows, any other a key that means
// nothing). Returns the events in order, or nothing with the reason in `error`.
std::optional<std::vector<SessionEvent>> ParseKeySequence(std::string_view text, std::string& error);

}  // namespace toval
