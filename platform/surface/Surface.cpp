#include "Surface.h"

#include "MaskKernels.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace toval {

// Negative sides become 0. The pixel count is multiplied as size_t, so a large area does not
// overflow int. The member order matters: pixels_ and changed_ are built from the sides set before
// them.
Surface::Surface(int areaWidth, int areaHeight)
    : areaWidth_(std::max(areaWidth, 0)),
      areaHeight_(std::max(areaHeight, 0)),
      pixels_(static_cast<std::size_t>(areaWidth_) * areaHeight_, ToPixel(0)),
      changed_(whole()) {}

// The copy counts as changed all over, whatever the other's record says, since nobody has taken
// its pixels yet.
Surface::Surface(const Surface& other)
    : areaWidth_(other.areaWidth_),
      areaHeight_(other.areaHeight_),
      originX_(other.originX_),
      originY_(other.originY_),
      pixels_(other.pixels_),
      changed_(whole()) {}

Surface::Surface(Surface&& other) noexcept
    : areaWidth_(std::exchange(other.areaWidth_, 0)),
      areaHeight_(std::exchange(other.areaHeight_, 0)),
      originX_(std::exchange(other.originX_, 0)),
      originY_(std::exchange(other.originY_, 0)),
      pixels_(std::move(other.pixels_)),
      changed_(whole()) {
    other.pixels_.clear();
    other.changed_ = {};
    other.version_ = 0;
}

Surface& Surface::operator=(const Surface& other) {
    areaWidth_ = other.areaWidth_;
    areaHeight_ = other.areaHeight_;
    originX_ = other.originX_;
    originY_ = other.originY_;
    pixels_ = other.pixels_;
    changed_ = whole();
    version_ = 0;
    return *this;
}

Surface& Surface::operator=(Surface&& other) noexcept {
    areaWidth_ = std::exchange(other.areaWidth_, 0);
    areaHeight_ = std::exchange(other.areaHeight_, 0);
    originX_ = std::exchange(other.originX_, 0);
    originY_ = std::exchange(other.originY_, 0);
    pixels_ = std::move(other.pixels_);
    other.pixels_.clear();
    other.changed_ = {};
    other.version_ = 0;
    changed_ = whole();
    version_ = 0;
    return *this;
}

void Surface::fill(Color c) {
    // Every "Run" fills a whole stage: blocks of a fixed count, which the compiler turns into vector
    // stores, then the few pixels left.
    constexpr std::size_t block = 16;
    const Pixel pixel = ToPixel(c);
    version_ = 0;
    Pixel* to = pixels_.data();
    const std::size_t count = pixels_.size();
    std::size_t k = 0;
    for (; k + block <= count; k += block) {
        for (std::size_t i = 0; i < block; ++i) {
            to[k + i] = pixel;
        }
    }
    for (; k < count; ++k) {
        to[k] = pixel;
    }
    changed_ = whole();
}

// Returns what changed since the last call and starts an empty record, so a second call straight
// after returns an empty area.
Area Surface::TakeChanged() {
    return std::exchange(changed_, Area{});
}

std::uint64_t Surface::version() const {
    static std::atomic<std::uint64_t> last{0};
    if (version_ == 0) {
        version_ = last.fetch_add(1, std::memory_order_relaxed) + 1;
    }
    return version_;
}

const RowSpan* Surface::changingColumns(const Surface& mask) const {
    const std::uint64_t own = version();
    const std::uint64_t masks = mask.version();
    if (spansSprite_ == own && spansMask_ == masks && !spans_.empty()) {
        return spans_.data();
    }
    // A surface's pixels are opaque, so where the mask is white and the sprite black, the target
    // keeps its pixel: (p AND white) OR black is p.
    const auto changes = [](Pixel m, Pixel s) { return m != 0xFFFFFFFFu || (s != 0 && s != ToPixel(0)); };
    spans_.assign(static_cast<std::size_t>(areaHeight_), RowSpan{});
    for (int y = 0; y < areaHeight_; ++y) {
        const Pixel* m = mask.scanline(y);
        const Pixel* s = scanline(y);
        int begin = 0;
        while (begin < areaWidth_ && !changes(m[begin], s[begin])) {
            ++begin;
        }
        int end = areaWidth_;
        while (end > begin && !changes(m[end - 1], s[end - 1])) {
            --end;
        }
        spans_[static_cast<std::size_t>(y)] = {begin, end};
    }
    spansSprite_ = own;
    spansMask_ = masks;
    return spans_.data();
}

namespace {

// A copy rectangle after clipping: width x height pixels from (sx, sy) of the source to (dx, dy).
struct Span {
    int dx, dy, sx, sy, width, height;
    bool empty() const { return width <= 0 || height <= 0; }
};

// Clips the rectangle first to the source's area, then to the destination's, moving both origins
// together so that every remaining pixel pairs a real source pixel with a real destination pixel.
// The points come in each surface's picture coordinates and leave in its drawing area's.
Span clip(const Surface& dest, long long x, long long y, int width, int height, const Surface& source,
          long long sx, long long sy) {
    // The subtraction is done in long long and the result held within 2^29 either way, which
    // leaves room for the int sums in trim.
    const auto local = [](long long value, int origin) {
        return static_cast<int>(std::clamp<long long>(value - origin, -(1LL << 29), 1LL << 29));
    };
    Span s{local(x, dest.originX()),
           local(y, dest.originY()),
           local(sx, source.originX()),
           local(sy, source.originY()),
           width,
           height};
    // Cuts one axis against one surface. For a draw 20 wide at dx = -5 from sx = 0, the width
    // becomes 15, sx becomes 5 and dx 0. A rectangle wholly outside ends with an extent of 0 or
    // less, which empty() reports.
    auto trim = [](int& origin, int& other, int& extent, int limit) {
        if (origin < 0) {
            extent += origin;
            other -= origin;
            origin = 0;
        }
        extent = std::min(extent, limit - origin);
    };
    trim(s.sx, s.dx, s.width, source.areaWidth());
    trim(s.sy, s.dy, s.height, source.areaHeight());
    // Cutting the destination's left or top only moves the source point further in and shortens
    // the extent by as much, so the source limits set above still hold.
    trim(s.dx, s.sx, s.width, dest.areaWidth());
    trim(s.dy, s.sy, s.height, dest.areaHeight());
    return s;
}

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
    dest.changed(s.dx, s.dy, s.width, s.height);
    for (int i = 0; i < s.height; ++i) {
        const int row = upwards ? s.height - 1 - i : i;
        Pixel* to = dest.row(s.dy + row) + s.dx;
        const Pixel* from = source.scanline(s.sy + row) + s.sx;
        switch (op) {
            case RasterOp::SrcCopy:
                // memmove, because a surface copied sideways onto itself overlaps within a row,
                // which the row order cannot solve.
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

void BitBltMasked(Surface& dest, int x, int y, const Surface& sprite, const Surface& mask) {
    if (mask.areaWidth() != sprite.areaWidth() || mask.areaHeight() != sprite.areaHeight()) {
        BitBlt(dest, x, y, mask.areaWidth(), mask.areaHeight(), mask, 0, 0, RasterOp::SrcAnd);
        BitBlt(dest, x, y, sprite.areaWidth(), sprite.areaHeight(), sprite, 0, 0, RasterOp::SrcPaint);
        return;
    }
    const Span s = clip(dest, x, y, sprite.areaWidth(), sprite.areaHeight(), sprite, 0, 0);
    if (s.empty()) {
        return;
    }
    // The whole rectangle counts as changed, as a plain copy of it would, though only the columns
    // the sprite can change are drawn. A surface drawn onto itself takes every column.
    dest.changed(s.dx, s.dy, s.width, s.height);
    const RowSpan* spans = &dest == &sprite || &dest == &mask ? nullptr : sprite.changingColumns(mask) + s.sy;
    ChosenMaskKernel()({dest.row(s.dy) + s.dx, mask.scanline(s.sy) + s.sx, sprite.scanline(s.sy) + s.sx,
                        dest.areaWidth(), sprite.areaWidth(), s.width, s.height, spans, s.sx});
}

void Line(Surface& surface, int x1, int y1, int x2, int y2, Color color) {
    if (x1 == x2) {
        // Only this branch writes rows directly and needs local coordinates; the walk below passes
        // picture coordinates to SetPixel.
        x1 -= surface.originX_;
        y1 -= surface.originY_;
        y2 -= surface.originY_;
        // A column, as the walls are filled: the same pixels as the walk below, written at once.
        const long long top = std::max<long long>(y1 < y2 ? y1 : y2 + 1LL, 0);
        const long long bottom = std::min<long long>(y1 < y2 ? y2 : y1 + 1LL, surface.areaHeight());
        if (x1 < 0 || x1 >= surface.areaWidth() || top >= bottom) {
            return;
        }
        const Pixel pixel = ToPixel(color);
        for (long long y = top; y < bottom; ++y) {
            surface.row(static_cast<int>(y))[x1] = pixel;
        }
        surface.changed(x1, static_cast<int>(top), 1, static_cast<int>(bottom - top));
        return;
    }
    // Bresenham's walk, stopping one pixel short of the end point.
    const int dx = std::abs(x2 - x1);
    // Kept negative, so one error value can be tested against both axes. From (0, 0) to (3, 1), dx
    // is 3, dy is -1 and the error starts at 2; the walk sets (0, 0), (1, 0) and (2, 1), then
    // stops on reaching (3, 1).
    const int dy = -std::abs(y2 - y1);
    const int stepX = x1 < x2 ? 1 : -1;
    const int stepY = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    int x = x1;
    int y = y1;
    while (x != x2 || y != y2) {
        SetPixel(surface, x, y, color);
        // Taken before either step, so both tests see the same error and one pass may move
        // diagonally.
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
