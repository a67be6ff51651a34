#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "Errors.h"

namespace toval {

// A Boolean of the room: an Integer that holds 0 for false and -1 for true.
using Boolean = std::int16_t;
inline constexpr Boolean True = -1;
inline constexpr Boolean False = 0;
constexpr Boolean ToBoolean(bool b) { return b ? True : False; }

// Every computed position or size becomes a whole number by rounding to the nearest integer, halves
// to the even neighbour (26.5 gives 26, 27.5 gives 28). The process never changes the default
// rounding mode, which is exactly that.
inline double RoundHalfEven(double value) { return std::nearbyint(value); }

// A value stored into a 16-bit Integer; one that does not fit is an overflow.
template <typename T>
std::int16_t ToInteger(T value) {
    const double rounded = RoundHalfEven(static_cast<double>(value));
    if (!(rounded >= std::numeric_limits<std::int16_t>::min() &&
          rounded <= std::numeric_limits<std::int16_t>::max())) {
        throw OverflowError("Overflow");
    }
    return static_cast<std::int16_t>(rounded);
}

// A value stored into a 32-bit Long; one that does not fit is an overflow.
template <typename T>
std::int32_t ToLong(T value) {
    const double rounded = RoundHalfEven(static_cast<double>(value));
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() &&
          rounded <= std::numeric_limits<std::int32_t>::max())) {
        throw OverflowError("Overflow");
    }
    return static_cast<std::int32_t>(rounded);
}

}  // namespace toval
