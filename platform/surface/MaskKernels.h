#pragma once

#include <cstddef>

#include "Surface.h"

namespace toval {

// A block of a masked draw, already clipped: to = (to AND mask) OR sprite over width x height pixels.
struct MaskBlock {
    Pixel* to;
    const Pixel* mask;
    const Pixel* sprite;
    std::ptrdiff_t toStride;    // pixels from one row of `to` to the next
    std::ptrdiff_t fromStride;  // the same for mask and sprite
    int width;
    int height;
};

using MaskKernel = void (*)(const MaskBlock&);

// The same block three ways: pixel by pixel, 8 pixels at a time, 16 at a time. Only call a vector
// kernel on a processor that has its instructions.
void MaskBlockPlain(const MaskBlock& block);
void MaskBlockAvx2(const MaskBlock& block);
void MaskBlockAvx512(const MaskBlock& block);

// The stage takes hundreds of tiles a frame, so the masked draw runs on the widest vector unit this
// processor has, chosen once.
MaskKernel ChosenMaskKernel();

}  // namespace toval
