/*
 * Drawings build a picture through the bounds-checked writes, where alpha alone says whether a
 * pixel belongs to the figure. The outline passes then recolour pixels by their neighbours'
 * coverage, and flatten turns the result into opaque images. Sprite and mask go through the same
 * coverage test, which is what lets maskedDraw combine them with plain bit operations.
 */
#include "Paint.h"

#include <algorithm>
#include <stdexcept>

namespace art {

QRgb tint(QRgb c, double factor) {
    auto channel = [factor](int v) { return std::clamp(static_cast<int>(v * factor + 0.5), 0, 255); };
    return qRgb(channel(qRed(c)), channel(qGreen(c)), channel(qBlue(c)));
}

QRgb blend(QRgb a, QRgb b, double t) {
    // Adding 0.5 before the cast rounds to nearest: 224 to 148 at t = 0.25 gives 205. Nothing is
    // clamped, so t must stay within 0..1.
    auto mix = [t](int u, int v) { return static_cast<int>(u + (v - u) * t + 0.5); };
    return qRgb(mix(qRed(a), qRed(b)), mix(qGreen(a), qGreen(b)), mix(qBlue(a), qBlue(b)));
}

QImage canvas(int width, int height) {
    QImage img(width, height, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so this fill is what makes the picture clear.
    img.fill(kClear);
    return img;
}

bool inside(const QImage& img, int x, int y) {
    return x >= 0 && y >= 0 && x < img.width() && y < img.height();
}

bool covered(const QImage& picture, int x, int y) {
    return inside(picture, x, y) && qAlpha(picture.pixel(x, y)) != 0;
}

void put(QImage& img, int x, int y, QRgb c) {
    if (inside(img, x, y))
        img.setPixel(x, y, c);
}

void span(QImage& img, int y, int x0, int x1, QRgb c) {
    for (int x = x0; x <= x1; ++x)
        put(img, x, y, c);
}

void fillRect(QImage& img, int x0, int y0, int x1, int y1, QRgb c) {
    for (int y = y0; y <= y1; ++y)
        span(img, y, x0, x1, c);
}

// Number of the 4 neighbours of (x, y) that are covered (outside the image counts as clear).
static int coveredNeighbours(const QImage& picture, int x, int y) {
    return covered(picture, x - 1, y) + covered(picture, x + 1, y) + covered(picture, x, y - 1) +
           covered(picture, x, y + 1);
}

void outline(QImage& picture, QRgb c) {
    // Coverage is read from this copy; reading the picture being painted would let fresh outline
    // pixels count as covered and spread the ring further.
    const QImage before = picture;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (!covered(before, x, y) && coveredNeighbours(before, x, y) > 0)
                picture.setPixel(x, y, c);
}

void innerOutline(QImage& picture, QRgb c) {
    const QImage before = picture;
    // Pixels on the image border always have a neighbour outside, which counts as clear, so they
    // are painted too.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (covered(before, x, y) && coveredNeighbours(before, x, y) < 4)
                picture.setPixel(x, y, c);
}

// Maps every pixel of a picture: `coveredColour` decides opaque pixels, `clear` fills the rest.
template <typename F>
static QImage flatten(const QImage& picture, QRgb clear, F coveredColour) {
    QImage out(picture.size(), QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            out.setPixel(x, y, covered(picture, x, y) ? coveredColour(picture.pixel(x, y)) : clear);
    return out;
}

QImage spriteOf(const QImage& picture) {
    return flatten(picture, kBlack, [](QRgb c) { return c | 0xff000000; });
}

QImage maskOf(const QImage& picture) {
    return flatten(picture, kWhite, [](QRgb) { return kBlack; });
}

QImage onGround(const QImage& picture, QRgb ground) {
    return flatten(picture, ground, [](QRgb c) { return c | 0xff000000; });
}

QImage mirrored(const QImage& picture) {
    return picture.mirrored(true, false);
}

// The mask must be at least as large as the sprite, since it is read at the sprite's coordinates.
void maskedDraw(QImage& target, int x, int y, const QImage& sprite, const QImage& mask) {
    for (int sy = 0; sy < sprite.height(); ++sy)
        for (int sx = 0; sx < sprite.width(); ++sx) {
            if (!inside(target, x + sx, y + sy))
                continue;
            const QRgb under = target.pixel(x + sx, y + sy);
            // A black mask pixel wipes the target's colour bits and the sprite supplies new ones;
            // a white one keeps them, and the sprite's black adds nothing.
            target.setPixel(x + sx, y + sy, 0xff000000 | (under & mask.pixel(sx, sy)) | sprite.pixel(sx, sy));
        }
}

void addMasked(Outputs& out, const QString& name, const QImage& picture) {
    out.push_back({name, spriteOf(picture)});
    out.push_back({name + "Mask", maskOf(picture)});
}

// The first match wins. The reference points into the list, so adding outputs may invalidate it.
const QImage& find(const Outputs& out, const QString& name) {
    for (const Output& o : out)
        if (o.name == name)
            return o.image;
    throw std::runtime_error("no picture named " + name.toStdString());
}

}  // namespace art
