/*
 * Records shapes as claims on pixels and picks colours only at the end. Each shape method gives
 * addPart an inside test, and addPart writes the new part's index over the pixels that pass, so
 * drawing order is depth order. Render then has shadeAt choose tones from that index map and each
 * part's row extents, so mirror belongs after the drawing calls and before render.
 */
#include "Figure.h"

#include <cmath>

namespace art {
namespace {

// Distance from p to the segment a-b.
double toSegment(QPointF p, QPointF a, QPointF b) {
    const QPointF ab = b - a, ap = p - a;
    const double len2 = QPointF::dotProduct(ab, ab);
    // Coinciding ends would divide by zero, so t stays 0 and the distance is measured to a.
    const double t = len2 == 0 ? 0 : std::clamp(QPointF::dotProduct(ap, ab) / len2, 0.0, 1.0);
    const QPointF d = ap - ab * t;
    return std::hypot(d.x(), d.y());
}

}  // namespace

Figure::Figure(int width, int height) : width_(width), height_(height), owner_(width * height, -1) {}

int Figure::owner(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return -1;
    return owner_[y * width_ + x];
}

template <typename Inside>
void Figure::addPart(const Tones& t, bool edged, bool flat, Inside inside) {
    Part part{t, edged, flat, std::vector<int>(height_, -1), std::vector<int>(height_, -1)};
    const int index = static_cast<int>(parts_.size());
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            // With offset (1, 1), canvas pixel (10, 19) is tested as drawing point (9, 18).
            if (!inside(x - offset_.x(), y - offset_.y()))
                continue;
            owner_[y * width_ + x] = index;
            if (part.first[y] < 0)
                part.first[y] = x;
            // x rises, so the last write is the rightmost pixel. Later parts leave these extents
            // alone, so covering a part does not move its shading.
            part.last[y] = x;
        }
    parts_.push_back(std::move(part));
}

void Figure::polygon(const Tones& t, std::initializer_list<QPoint> corners, bool edged) {
    const std::vector<QPoint> c(corners);
    addPart(t, edged, false, [&c](int x, int y) {
        // Even-odd rule on the pixel centre, plus every pixel the edges pass through.
        bool in = false;
        for (size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) {
            if (toSegment(QPointF(x, y), c[j], c[i]) <= 0.5)
                return true;
            // Only edges with ends on different sides of the row count, which skips horizontal
            // ones and keeps the divisor from being zero.
            if ((c[i].y() > y) != (c[j].y() > y) &&
                x < c[j].x() + double(c[i].x() - c[j].x()) * (y - c[j].y()) / (c[i].y() - c[j].y()))
                in = !in;
        }
        return in;
    });
}

void Figure::ellipse(const Tones& t, int x0, int y0, int x1, int y1, bool edged) {
    const double cx = (x0 + x1) / 2.0, cy = (y0 + y1) / 2.0;
    // The extra half takes in the end pixels: 12 to 14 gives centre 13 and radius 1.5.
    const double rx = (x1 - x0) / 2.0 + 0.5, ry = (y1 - y0) / 2.0 + 0.5;
    addPart(t, edged, false, [=](int x, int y) {
        const double dx = (x - cx) / rx, dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1.0;
    });
}

void Figure::limb(const Tones& t, QPoint a, QPoint b, double r, bool edged) {
    addPart(t, edged, false, [=](int x, int y) { return toSegment(QPointF(x, y), a, b) <= r; });
}

void Figure::rect(const Tones& t, int x0, int y0, int x1, int y1, bool edged) {
    addPart(t, edged, false, [=](int x, int y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; });
}

void Figure::dots(QRgb c, std::initializer_list<QPoint> points) {
    const std::vector<QPoint> p(points);
    addPart({c, c, c, c}, false, true,
            [&p](int x, int y) { return std::find(p.begin(), p.end(), QPoint(x, y)) != p.end(); });
}

void Figure::line(QRgb c, QPoint a, QPoint b) {
    // Pixels whose centre lies within half a pixel of the segment, measured along its thin axis.
    const bool steep = std::abs(b.y() - a.y()) >= std::abs(b.x() - a.x());
    addPart({c, c, c, c}, false, true, [=](int x, int y) {
        if (toSegment(QPointF(x, y), a, b) > 0.71)
            return false;
        const int along = steep ? y : x;
        const int from = steep ? std::min(a.y(), b.y()) : std::min(a.x(), b.x());
        const int to = steep ? std::max(a.y(), b.y()) : std::max(a.x(), b.x());
        if (along < from || along > to)
            return false;
        const QPointF d = b - a;
        // From (12, 47) to (10, 86), row 60 gives 12 - 2 * 13 / 39 = 11.33, so column 11.
        const double across =
            steep ? a.x() + d.x() * (y - a.y()) / d.y() : a.y() + d.y() * (x - a.x()) / d.x();
        return std::lround(across) == (steep ? x : y);
    });
}

void Figure::mirror() {
    for (int y = 0; y < height_; ++y)
        std::reverse(owner_.begin() + y * width_, owner_.begin() + (y + 1) * width_);
    for (Part& p : parts_)
        for (int y = 0; y < height_; ++y)
            if (p.first[y] >= 0) {
                // At width 35, extent 8 to 27 becomes 7 to 26. The old first is still needed for
                // last, hence the temporary.
                const int first = width_ - 1 - p.last[y];
                p.last[y] = width_ - 1 - p.first[y];
                p.first[y] = first;
            }
}

// The pixel must have an owner, since -1 would index outside parts_; render checks this first.
QRgb Figure::shadeAt(int x, int y) const {
    const int index = owner(x, y);
    const Part& p = parts_[index];
    if (p.flat)
        return p.tones.base;
    if (p.edged)
        for (QPoint n : {QPoint(x - 1, y), QPoint(x + 1, y), QPoint(x, y - 1), QPoint(x, y + 1)}) {
            // Only the later of two touching parts draws the line; empty neighbours are left to
            // the outline.
            const int behind = owner(n.x(), n.y());
            if (behind >= 0 && behind < index)
                return p.tones.line;
        }
    // A row from 8 to 27 is 20 wide: at share 0.3 its last 6 pixels are shaded and its first 4
    // lit. Rows under 3 wide get no shade.
    const int w = p.last[y] - p.first[y] + 1;
    const int shadeWidth = w >= 3 ? std::max(1, int(std::lround(w * p.tones.shadeShare))) : 0;
    const int lightWidth = w >= 5 ? std::max(1, int(std::lround(w * 0.18))) : 0;
    if (p.last[y] - x < shadeWidth)
        return p.tones.shade;
    // Shade was tested first, so it wins over light even on top pixels.
    if (x - p.first[y] < lightWidth || owner(x, y - 1) < 0)
        return p.tones.light;
    return p.tones.base;
}

QImage Figure::render() const {
    QImage img = canvas(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (owner(x, y) >= 0)
                img.setPixel(x, y, shadeAt(x, y));
    outline(img);
    return img;
}

}  // namespace art
