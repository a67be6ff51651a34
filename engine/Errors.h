#pragma once

#include <stdexcept>

namespace toval {

// A grid cell or array element outside its bounds was read or written.
struct RangeError : std::out_of_range {
    using std::out_of_range::out_of_range;
};

// A 16-bit computation left -32768..32767.
struct OverflowError : std::overflow_error {
    using std::overflow_error::overflow_error;
};

}  // namespace toval
