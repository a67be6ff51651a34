#pragma once

#include <cstdint>
#include <vector>

namespace toval {

// A colour as the program speaks of it: 0x00BBGGRR.
using Color = std::uint32_t;

// A pixel as a surface stores it: 0xFFRRGGBB, the layout a Qt RGB32 image shows without a copy.
using Pixel = std::uint32_t;

// What GetPixel answers for a point outside the drawing area.
inline constexpr Color OutsideColor = 0xFFFFFFFF;

constexpr Pixel ToPixel(Color c) {
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr Color ToColor(Pixel p) {
    return ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16);
}

// The three ways a block copy combines source and destination, with the codes the program uses.
enum class RasterOp : std::uint32_t {
    SrcCopy = 0x00CC0020,   // dest = source
    SrcAnd = 0x008800C6,    // dest = dest AND source
    SrcPaint = 0x00EE0086,  // dest = dest OR source
};

// A picture surface: a persistent bitmap of its drawing area behind a 2-pixel border. Positions are
// pixels of the drawing area, (0, 0) at its top left, y downwards; the border is never drawn on.
class Surface {
public:
    static constexpr int Border = 2;

    Surface() = default;
    // A black drawing area of the given size.
    Surface(int areaWidth, int areaHeight);

    // Outer size: the drawing area plus the border on every side.
    int Width() const { return areaWidth_ + 2 * Border; }
    int Height() const { return areaHeight_ + 2 * Border; }

    int areaWidth() const { return areaWidth_; }
    int areaHeight() const { return areaHeight_; }
    bool contains(int x, int y) const {
        return x >= 0 && y >= 0 && x < areaWidth_ && y < areaHeight_;
    }

    // Row y of the drawing area; y must lie inside it.
    Pixel* scanline(int y) { return pixels_.data() + static_cast<std::size_t>(y) * areaWidth_; }
    const Pixel* scanline(int y) const {
        return pixels_.data() + static_cast<std::size_t>(y) * areaWidth_;
    }
    int bytesPerLine() const { return areaWidth_ * static_cast<int>(sizeof(Pixel)); }

    // Every pixel set to one colour.
    void fill(Color c);

    friend bool operator==(const Surface&, const Surface&) = default;

private:
    int areaWidth_ = 0;
    int areaHeight_ = 0;
    std::vector<Pixel> pixels_;
};

// Copies the rectangle (sx, sy, width, height) of source onto dest at (x, y), combining each pixel by
// op. Source pixels outside the source's area are not copied (the destination keeps its pixels), and
// destination pixels outside its own area are dropped. Allocates nothing.
void BitBlt(Surface& dest, int x, int y, int width, int height, const Surface& source, int sx, int sy,
            RasterOp op);

// A sprite drawn through its mask in one pass: dest = (dest AND mask) OR sprite over the rectangle
// (0, 0, width, height) of both, placed at (x, y). Gives the pixels of an SRCAND copy of the mask
// followed by an SRCPAINT copy of the sprite (which it falls back to when their sizes differ).
void BitBltMasked(Surface& dest, int x, int y, int width, int height, const Surface& mask,
                  const Surface& sprite);

// The colour of one pixel, or OutsideColor outside the drawing area.
Color GetPixel(const Surface& surface, int x, int y);

// Sets one pixel; a point outside the drawing area changes nothing.
void SetPixel(Surface& surface, int x, int y, Color color);

// A one-pixel line from (x1, y1) to (x2, y2): the first point is painted, the last one is not.
void Line(Surface& surface, int x1, int y1, int x2, int y2, Color color);

}  // namespace toval
