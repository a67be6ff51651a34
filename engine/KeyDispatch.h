#pragma once

#include <cstdint>
#include <string>

#include "Host.h"
#include "Keys.h"
#include "Room.h"

namespace toval {

// A key went down on the stage: appends its code in decimal and ";" to the main window's KeyBuffer
// ("38;39;" is Up, then Right). Auto-repeat appends again. A negative number is no key code and is
// not recorded.
void KeyDown(std::string& KeyBuffer, int code);

// A key came up on the stage: decodes KeyBuffer once and starts at most one action, then empties it.
// Exactly two codes forming an arrow pair step diagonally; otherwise the first code alone decides: an
// arrow walks or turns, Enter uses the object in front, anything else does nothing. While a dispatch
// is already running (an action lets window events run) or a walk is under way, nothing starts: the
// buffer is only emptied, so keys pressed during an action are dropped, never queued.
void DispatchKeys(Room& room, Host& host, std::string& KeyBuffer);

// The codes a dispatch decodes from a buffer: first and second, 0 where the buffer has none. A
// buffer of exactly two codes gives both; one code, or three and more, give the first only. A code
// that is not a number of 0 to 32767 reads as 0, a key that means nothing.
struct DecodedKeys {
    std::int16_t first = 0;
    std::int16_t second = 0;
};
DecodedKeys DecodeKeyBuffer(const std::string& KeyBuffer);

}  // namespace toval
