#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "Errors.h"

namespace toval {

// A Boolean of the room: an Integer that holds 0 for false and -1 for true.
using Boolean = std::int16_t;
inline constexpr Boolean True = -1;
inline constexpr Boolean False = 0;
constexpr Boolean ToBoolean(bool b) {
    return b ? True : False;
}

// Every computed position or size becomes a whole number by rounding to the nearest integer, halves
// to the even neighbour (26.5 gives 26, 27.5 gives 28). The process never changes the default
// rounding mode, which is exactly that.
inline double RoundHalfEven(double value) {
    return std::nearbyint(value);
}

// A computed value rounded half to even for a whole-number variable of type Int, or nothing when it
// does not fit.
template <typename Int, typename T>
std::optional<Int> Fitting(T value) {
    const double rounded = RoundHalfEven(static_cast<double>(value));
    if (!(rounded >= std::numeric_limits<Int>::min() && rounded <= std::numeric_limits<Int>::max())) {
        return std::nullopt;
    }
    return static_cast<Int>(rounded);
}

// A computed value stored into a whole-number variable of type Int; one that does not fit is an
// overflow.
template <typename Int, typename T>
Int ToWhole(T value) {
    if (const std::optional<Int> fitting = Fitting<Int>(value)) {
        return *fitting;
    }
    throw OverflowError("Overflow");
}

// Into a 16-bit Integer.
template <typename T>
std::int16_t ToInteger(T value) {
    return ToWhole<std::int16_t>(value);
}

// Into a 32-bit Long.
template <typename T>
std::int32_t ToLong(T value) {
    return ToWhole<std::int32_t>(value);
}

}  // namespace toval
