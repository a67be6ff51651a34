#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "Surface.h"

namespace toval {

// Takes the next bytes of a file; false when they could not be written.
using WriteBytes = std::function<bool(const unsigned char* bytes, std::size_t count)>;
// Fills `row` (width pixels) with row y of the picture; rows are asked for from the top, one by one.
using RowSource = std::function<void(int y, Pixel* row)>;

// The largest side of a PNG picture this program writes.
inline constexpr int PngSideLimit = 65535;

// Writes a width x height RGB picture as PNG bytes through `write`, row by row: only one row is held
// at a time. False, with the reason, when a side is 0 or over PngSideLimit or a write fails.
bool WritePng(int width, int height, const RowSource& rows, const WriteBytes& write, std::string& reason);

}  // namespace toval
