#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "Surface.h"

// The vector kernels are x86 instructions, compiled one function at a time for a wider unit than the
// build's own and chosen when the program runs; elsewhere the plain kernel draws alone.
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#define TOVAL_X86_MASK_KERNELS 1
#else
#define TOVAL_X86_MASK_KERNELS 0
#endif

namespace toval {

// A block of a masked draw, already clipped: to = (to AND mask) OR sprite over width x height pixels.
// With spans, each row is drawn only over its span's columns, which count from firstColumn of the
// sprite; the rest of the row is one the sprite leaves as it is.
struct MaskBlock {
    Pixel* to;
    const Pixel* mask;
    const Pixel* sprite;
    std::ptrdiff_t toStride;    // pixels from one row of `to` to the next
    std::ptrdiff_t fromStride;  // the same for mask and sprite
    int width;
    int height;
    const RowSpan* spans;  // one a row, or none: every row whole
    int firstColumn;       // the sprite's column of the block's first one
};

// The columns [begin, end) of the block's row that are drawn, counted from the block's left.
inline RowSpan DrawnColumns(const MaskBlock& b, int row) {
    if (b.spans == nullptr) {
        return {0, b.width};
    }
    const int begin = std::clamp(b.spans[row].begin - b.firstColumn, 0, b.width);
    return {begin, std::clamp(b.spans[row].end - b.firstColumn, begin, b.width)};
}

using MaskKernel = void (*)(const MaskBlock&);

// The same block three ways: pixel by pixel, 8 pixels at a time, 16 at a time. Only call a vector
// kernel on a processor that has its instructions.
void MaskBlockPlain(const MaskBlock& block);
#if TOVAL_X86_MASK_KERNELS
void MaskBlockAvx2(const MaskBlock& block);
void MaskBlockAvx512(const MaskBlock& block);
#endif

struct NamedMaskKernel {
    const char* name;
    MaskKernel kernel;
};

// The vector kernels this processor can run, the widest last; none where there are no vector kernels.
std::vector<NamedMaskKernel> VectorMaskKernels();

// The stage takes hundreds of tiles a frame, so the masked draw runs on the widest vector unit this
// processor has, chosen once.
MaskKernel ChosenMaskKernel();

}  // namespace toval
