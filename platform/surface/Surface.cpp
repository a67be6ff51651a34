#include "Surface.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <immintrin.h>

namespace toval {

Surface::Surface(int areaWidth, int areaHeight)
    : areaWidth_(std::max(areaWidth, 0)),
      areaHeight_(std::max(areaHeight, 0)),
      pixels_(static_cast<std::size_t>(areaWidth_) * areaHeight_, ToPixel(0)) {}

void Surface::fill(Color c) {
    std::fill(pixels_.begin(), pixels_.end(), ToPixel(c));
}

namespace {

// A copy rectangle after clipping: width x height pixels from (sx, sy) of the source to (dx, dy).
struct Span {
    int dx, dy, sx, sy, width, height;
    bool empty() const { return width <= 0 || height <= 0; }
};

// Clips the rectangle first to the source's area, then to the destination's, moving both origins
// together so that every remaining pixel pairs a real source pixel with a real destination pixel.
Span clip(const Surface& dest, int x, int y, int width, int height, const Surface& source, int sx, int sy) {
    Span s{x, y, sx, sy, width, height};
    auto trim = [&s](int& origin, int& other, int& extent, int limit) {
        if (origin < 0) {
            extent += origin;
            other -= origin;
            origin = 0;
        }
        extent = std::min(extent, limit - origin);
    };
    trim(s.sx, s.dx, s.width, source.areaWidth());
    trim(s.sy, s.dy, s.height, source.areaHeight());
    trim(s.dx, s.sx, s.width, dest.areaWidth());
    trim(s.dy, s.sy, s.height, dest.areaHeight());
    return s;
}

// A masked draw: to = (to AND mask) OR sprite over a block of rows. The stage takes hundreds of tiles a
// frame, so the block runs on the widest vector unit the processor has, chosen once at start-up.
struct MaskBlock {
    Pixel* to;
    const Pixel* mask;
    const Pixel* sprite;
    std::ptrdiff_t toStride, fromStride;  // pixels from one row to the next
    int width, height;
};
using MaskBlockFn = void (*)(const MaskBlock&);

void maskBlockPlain(const MaskBlock& b) {
    for (int row = 0; row < b.height; ++row) {
        Pixel* to = b.to + row * b.toStride;
        const Pixel* mask = b.mask + row * b.fromStride;
        const Pixel* sprite = b.sprite + row * b.fromStride;
        for (int k = 0; k < b.width; ++k)
            to[k] = (to[k] & mask[k]) | sprite[k];
    }
}

__attribute__((target("avx2"))) void maskBlockAvx2(const MaskBlock& b) {
    for (int row = 0; row < b.height; ++row) {
        Pixel* to = b.to + row * b.toStride;
        const Pixel* mask = b.mask + row * b.fromStride;
        const Pixel* sprite = b.sprite + row * b.fromStride;
        int k = 0;
        for (; k + 8 <= b.width; k += 8) {
            const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(to + k));
            const __m256i m = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(mask + k));
            const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sprite + k));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + k),
                                _mm256_or_si256(_mm256_and_si256(d, m), p));
        }
        for (; k < b.width; ++k)
            to[k] = (to[k] & mask[k]) | sprite[k];
    }
}

__attribute__((target("avx512f"))) void maskBlockAvx512(const MaskBlock& b) {
    // The last block of a row takes only the pixels left in it.
    const int whole = b.width & ~15;
    const __mmask16 tail = static_cast<__mmask16>((1u << (b.width & 15)) - 1);
    for (int row = 0; row < b.height; ++row) {
        Pixel* to = b.to + row * b.toStride;
        const Pixel* mask = b.mask + row * b.fromStride;
        const Pixel* sprite = b.sprite + row * b.fromStride;
        for (int k = 0; k < whole; k += 16) {
            const __m512i d = _mm512_loadu_si512(to + k);
            const __m512i m = _mm512_loadu_si512(mask + k);
            const __m512i p = _mm512_loadu_si512(sprite + k);
            _mm512_storeu_si512(to + k, _mm512_or_si512(_mm512_and_si512(d, m), p));
        }
        if (tail) {
            const __m512i d = _mm512_maskz_loadu_epi32(tail, to + whole);
            const __m512i m = _mm512_maskz_loadu_epi32(tail, mask + whole);
            const __m512i p = _mm512_maskz_loadu_epi32(tail, sprite + whole);
            _mm512_mask_storeu_epi32(to + whole, tail, _mm512_or_si512(_mm512_and_si512(d, m), p));
        }
    }
}

MaskBlockFn chooseMaskBlock() {
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f"))
        return maskBlockAvx512;
    if (__builtin_cpu_supports("avx2"))
        return maskBlockAvx2;
    return maskBlockPlain;
}

const MaskBlockFn maskBlock = chooseMaskBlock();

}  // namespace

void BitBlt(Surface& dest, int x, int y, int width, int height, const Surface& source, int sx, int sy,
            RasterOp op) {
    const Span s = clip(dest, x, y, width, height, source, sx, sy);
    if (s.empty()) {
        return;
    }
    // Walk the rows bottom-up when a surface copies onto itself downwards, so no row is read after
    // it was written.
    const bool upwards = &dest == &source && s.dy > s.sy;
    for (int i = 0; i < s.height; ++i) {
        const int row = upwards ? s.height - 1 - i : i;
        Pixel* to = dest.scanline(s.dy + row) + s.dx;
        const Pixel* from = source.scanline(s.sy + row) + s.sx;
        switch (op) {
            case RasterOp::SrcCopy:
                std::memmove(to, from, static_cast<std::size_t>(s.width) * sizeof(Pixel));
                break;
            case RasterOp::SrcAnd:
                for (int k = 0; k < s.width; ++k)
                    to[k] &= from[k];
                break;
            case RasterOp::SrcPaint:
                for (int k = 0; k < s.width; ++k)
                    to[k] |= from[k];
                break;
        }
    }
}

void BitBltMasked(Surface& dest, int x, int y, int width, int height, const Surface& mask,
                  const Surface& sprite) {
    if (mask.areaWidth() != sprite.areaWidth() || mask.areaHeight() != sprite.areaHeight()) {
        BitBlt(dest, x, y, width, height, mask, 0, 0, RasterOp::SrcAnd);
        BitBlt(dest, x, y, width, height, sprite, 0, 0, RasterOp::SrcPaint);
        return;
    }
    const Span s = clip(dest, x, y, width, height, sprite, 0, 0);
    if (s.empty()) {
        return;
    }
    maskBlock({dest.scanline(s.dy) + s.dx, mask.scanline(s.sy) + s.sx, sprite.scanline(s.sy) + s.sx,
               dest.areaWidth(), sprite.areaWidth(), s.width, s.height});
}

Color GetPixel(const Surface& surface, int x, int y) {
    return surface.contains(x, y) ? ToColor(surface.scanline(y)[x]) : OutsideColor;
}

void SetPixel(Surface& surface, int x, int y, Color color) {
    if (surface.contains(x, y)) {
        surface.scanline(y)[x] = ToPixel(color);
    }
}

void Line(Surface& surface, int x1, int y1, int x2, int y2, Color color) {
    // Bresenham's walk, stopping one pixel short of the end point.
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int stepX = x1 < x2 ? 1 : -1;
    const int stepY = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    int x = x1;
    int y = y1;
    while (x != x2 || y != y2) {
        SetPixel(surface, x, y, color);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y += stepY;
        }
    }
}

}  // namespace toval
