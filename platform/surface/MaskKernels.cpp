/*
 * Lays a sprite over a block of pixels: each destination pixel keeps the bits its mask has set,
 * then gains the sprite's bits. The same formula is written for one, eight and sixteen pixels at a
 * time, so a change to one kernel belongs in all three. VectorMaskKernels lists the vector kernels
 * this processor can run, and ChosenMaskKernel picks from that list once, with the plain loop as
 * fallback.
 */
#include "MaskKernels.h"

#if TOVAL_X86_MASK_KERNELS
#include <immintrin.h>
#endif

namespace toval {

void MaskBlockPlain(const MaskBlock& b) {
    for (int row = 0; row < b.height; ++row) {
        const RowSpan drawn = DrawnColumns(b, row);
        const int width = drawn.end - drawn.begin;
        Pixel* to = b.to + row * b.toStride + drawn.begin;
        const Pixel* mask = b.mask + row * b.fromStride + drawn.begin;
        const Pixel* sprite = b.sprite + row * b.fromStride + drawn.begin;
        for (int k = 0; k < width; ++k)
            to[k] = (to[k] & mask[k]) | sprite[k];
    }
}

#if TOVAL_X86_MASK_KERNELS

// The attribute enables AVX2 for this function alone, so it may be called only after the processor
// check in VectorMaskKernels; elsewhere it could stop on an illegal instruction.
__attribute__((target("avx2"))) void MaskBlockAvx2(const MaskBlock& b) {
    for (int row = 0; row < b.height; ++row) {
        const RowSpan drawn = DrawnColumns(b, row);
        const int width = drawn.end - drawn.begin;
        Pixel* to = b.to + row * b.toStride + drawn.begin;
        const Pixel* mask = b.mask + row * b.fromStride + drawn.begin;
        const Pixel* sprite = b.sprite + row * b.fromStride + drawn.begin;
        int k = 0;
        for (; k + 8 <= width; k += 8) {
            // Unaligned loads, because a row may begin at any column.
            const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(to + k));
            const __m256i m = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(mask + k));
            const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sprite + k));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + k),
                                _mm256_or_si256(_mm256_and_si256(d, m), p));
        }
        // The up to seven pixels left over: at width 21 the vector loop does 16 and this one 5.
        for (; k < width; ++k)
            to[k] = (to[k] & mask[k]) | sprite[k];
    }
}

__attribute__((target("avx512f"))) void MaskBlockAvx512(const MaskBlock& b) {
    for (int row = 0; row < b.height; ++row) {
        const RowSpan drawn = DrawnColumns(b, row);
        const int width = drawn.end - drawn.begin;
        Pixel* to = b.to + row * b.toStride + drawn.begin;
        const Pixel* mask = b.mask + row * b.fromStride + drawn.begin;
        const Pixel* sprite = b.sprite + row * b.fromStride + drawn.begin;
        // The last block of a row takes only the pixels left in it.
        const int whole = width & ~15;
        // One bit per leftover pixel: width 37 gives whole 32 and tail 0b11111; a multiple of 16
        // gives 0.
        const __mmask16 tail = static_cast<__mmask16>((1u << (width & 15)) - 1);
        for (int k = 0; k < whole; k += 16) {
            const __m512i d = _mm512_loadu_si512(to + k);
            const __m512i m = _mm512_loadu_si512(mask + k);
            const __m512i p = _mm512_loadu_si512(sprite + k);
            _mm512_storeu_si512(to + k, _mm512_or_si512(_mm512_and_si512(d, m), p));
        }
        if (tail) {
            // Lanes outside the tail are neither read nor written, so nothing past the row's end
            // is touched.
            const __m512i d = _mm512_maskz_loadu_epi32(tail, to + whole);
            const __m512i m = _mm512_maskz_loadu_epi32(tail, mask + whole);
            const __m512i p = _mm512_maskz_loadu_epi32(tail, sprite + whole);
            _mm512_mask_storeu_epi32(to + whole, tail, _mm512_or_si512(_mm512_and_si512(d, m), p));
        }
    }
}

#endif

std::vector<NamedMaskKernel> VectorMaskKernels() {
    std::vector<NamedMaskKernel> kernels;
#if TOVAL_X86_MASK_KERNELS
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) {
        kernels.push_back({"avx2", MaskBlockAvx2});
    }
    // Pushed after AVX2 because ChosenMaskKernel takes the last entry.
    if (__builtin_cpu_supports("avx512f")) {
        kernels.push_back({"avx512f", MaskBlockAvx512});
    }
#endif
    return kernels;
}

MaskKernel ChosenMaskKernel() {
    // Initialised on the first call only, even with several threads calling.
    static const MaskKernel chosen = [] {
        const std::vector<NamedMaskKernel> kernels = VectorMaskKernels();
        return kernels.empty() ? MaskBlockPlain : kernels.back().kernel;
    }();
    return chosen;
}

}  // namespace toval
