#pragma once

#include <algorithm>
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

// The columns [begin, end) of one row of a sprite that a draw through its mask can change; the row
// changes nothing when begin == end.
struct RowSpan {
    int begin = 0;
    int end = 0;
};

// A rectangle of a drawing area: left and top inside it, right and bottom just past it.
struct Area {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool empty() const { return right <= left || bottom <= top; }
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    friend bool operator==(const Area&, const Area&) = default;
};

// The part two rectangles share; empty when they share none.
inline Area Intersection(Area a, Area b) {
    const Area i{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
    return i.empty() ? Area{} : i;
}

// The smallest rectangle that holds both; an empty one adds nothing.
inline Area Union(Area a, Area b) {
    if (a.empty()) {
        return b;
    }
    if (b.empty()) {
        return a;
    }
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// A picture surface: a persistent bitmap of its drawing area behind a 2-pixel border. Positions are
// pixels of the drawing area, (0, 0) at its top left, y downwards; the border is never drawn on.
// A surface may also hold a part of a larger picture: with an origin (ox, oy), its drawing area is
// the rectangle [ox, ox + width) x [oy, oy + height) of that picture, and every draw, copy and pixel
// read takes the picture's coordinates. Sprites keep the origin (0, 0).
// A surface also knows which part of it has changed since it was last shown, so that a window puts
// only that part on the screen.
class Surface {
public:
    static constexpr int Border = 2;

    Surface() = default;
    // A black drawing area of the given size.
    Surface(int areaWidth, int areaHeight);
    // A copy has changed as a whole.
    Surface(const Surface& other);
    Surface(Surface&& other) noexcept;
    Surface& operator=(const Surface& other);
    Surface& operator=(Surface&& other) noexcept;

    // Outer size: the drawing area plus the border on every side.
    int Width() const { return areaWidth_ + 2 * Border; }
    int Height() const { return areaHeight_ + 2 * Border; }

    int areaWidth() const { return areaWidth_; }
    int areaHeight() const { return areaHeight_; }
    // Whether (x, y) of the drawing area itself, without the origin, lies inside it.
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < areaWidth_ && y < areaHeight_; }

    // The picture point shown at the drawing area's top left; (0, 0) unless set.
    int originX() const { return originX_; }
    int originY() const { return originY_; }
    // From now on the drawing area holds the picture from (x, y) on; the pixels stay as they are.
    void setOrigin(int x, int y) {
        originX_ = x;
        originY_ = y;
    }
    // The rectangle of the picture the drawing area holds.
    Area rect() const { return {originX_, originY_, originX_ + areaWidth_, originY_ + areaHeight_}; }
    // Whether the picture point (x, y) lies inside the drawing area.
    bool holds(int x, int y) const {
        return contains(static_cast<int>(static_cast<long long>(x) - originX_),
                        static_cast<int>(static_cast<long long>(y) - originY_));
    }

    // Row y of the drawing area; y must lie inside it. Writing through it counts as a change of the
    // whole area.
    Pixel* scanline(int y) {
        changed_ = whole();
        return row(y);
    }
    const Pixel* scanline(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * areaWidth_; }
    int bytesPerLine() const { return areaWidth_ * static_cast<int>(sizeof(Pixel)); }

    // Every pixel set to one colour.
    void fill(Color c);

    // The part of the drawing area that may have changed since the last call (empty when none did),
    // which is then forgotten.
    Area TakeChanged();

    // The same rectangle of the picture and the same pixels.
    friend bool operator==(const Surface& a, const Surface& b) {
        return a.areaWidth_ == b.areaWidth_ && a.areaHeight_ == b.areaHeight_ && a.originX_ == b.originX_ &&
               a.originY_ == b.originY_ && a.pixels_ == b.pixels_;
    }

private:
    friend void BitBlt(Surface&, int, int, int, int, const Surface&, int, int, RasterOp);
    friend void BitBltMasked(Surface&, int, int, const Surface&, const Surface&);
    friend void SetPixel(Surface&, int, int, Color);
    friend void Line(Surface&, int, int, int, int, Color);

    Area whole() const { return {0, 0, areaWidth_, areaHeight_}; }
    // Every write to the pixels goes through here (or fill, or an assignment), and forgets the
    // pixels' version.
    Pixel* row(int y) {
        version_ = 0;
        return pixels_.data() + static_cast<std::size_t>(y) * areaWidth_;
    }
    // A number no other pixels of any surface have had, kept until the pixels change.
    std::uint64_t version() const;
    // For a sprite, each row's columns that a draw through the mask can change, worked out again
    // whenever the sprite's or the mask's pixels have changed since the last time.
    const RowSpan* changingColumns(const Surface& mask) const;
    // Counts the rectangle, already inside the drawing area, as changed.
    void changed(int x, int y, int width, int height) {
        changed_ = changed_.empty()
                       ? Area{x, y, x + width, y + height}
                       : Area{std::min(changed_.left, x), std::min(changed_.top, y),
                              std::max(changed_.right, x + width), std::max(changed_.bottom, y + height)};
    }

    int areaWidth_ = 0;
    int areaHeight_ = 0;
    int originX_ = 0;
    int originY_ = 0;
    std::vector<Pixel> pixels_;
    Area changed_;
    // 0 until asked for, and again after every change of the pixels. A surface is drawn on and read
    // from one thread at a time, so these are kept without a lock.
    mutable std::uint64_t version_ = 0;
    mutable std::uint64_t spansSprite_ = 0;  // the versions the spans were worked out for
    mutable std::uint64_t spansMask_ = 0;
    mutable std::vector<RowSpan> spans_;
};

// Copies the rectangle (sx, sy, width, height) of source onto dest at (x, y), combining each pixel by
// op; each surface's points are its own picture's. Source pixels outside the source's area are not copied
// (the destination keeps its pixels), and destination pixels outside its own area are dropped. Allocates
// nothing.
void BitBlt(Surface& dest, int x, int y, int width, int height, const Surface& source, int sx, int sy,
            RasterOp op);

// A sprite drawn through its mask, both placed at (x, y): the pixels of an SRCAND copy of the whole
// mask followed by an SRCPAINT copy of the whole sprite. When the two are the same size, as every
// sprite and its mask are, that is one pass of dest = (dest AND mask) OR sprite; when they differ, it
// is the two copies, each as large as its own surface. Every masked draw takes its arguments in this
// order: target, place, sprite, mask. The one pass draws each row only between the first and the last
// pixel the sprite can change (white mask over black sprite changes nothing), found once for the
// sprite's and mask's pixels as they are and found again after either changes.
void BitBltMasked(Surface& dest, int x, int y, const Surface& sprite, const Surface& mask);

// The colour of one pixel, or OutsideColor outside the drawing area. Inline, as the next one: the
// furniture repaint goes pixel by pixel.
inline Color GetPixel(const Surface& surface, int x, int y) {
    return surface.holds(x, y) ? ToColor(surface.scanline(y - surface.originY())[x - surface.originX()])
                               : OutsideColor;
}

// Sets one pixel; a point outside the drawing area changes nothing.
inline void SetPixel(Surface& surface, int x, int y, Color color) {
    if (surface.holds(x, y)) {
        x -= surface.originX_;
        y -= surface.originY_;
        surface.row(y)[x] = ToPixel(color);
        surface.changed(x, y, 1, 1);
    }
}

// A one-pixel line from (x1, y1) to (x2, y2): the first point is painted, the last one is not.
void Line(Surface& surface, int x1, int y1, int x2, int y2, Color color);

}  // namespace toval
