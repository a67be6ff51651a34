// Small pixel helpers shared by every drawing of the art generator.
//
// Every sprite is first drawn as a "picture": an ARGB32 image whose pixels are either fully clear
// (not part of the sprite) or fully opaque. From one picture come both the sprite (black where
// clear) and its mask (black where opaque, white where clear), so the two can never disagree.
#pragma once

#include <QImage>
#include <QString>

#include <vector>

namespace art {

constexpr QRgb kBlack = 0xff000000;
constexpr QRgb kWhite = 0xffffffff;
constexpr QRgb kClear = 0x00000000;
// Face grey of the settings window, behind the pictures shown there unmasked.
constexpr QRgb kWindowGrey = 0xfff0f0f0;

inline QRgb rgb(int r, int g, int b) {
    return qRgb(r, g, b);
}

// Scales a colour's channels by `factor` (below 1 darker, above 1 lighter), clamped.
QRgb tint(QRgb c, double factor);
// The colour a fraction t (0..1) of the way from a to b.
QRgb blend(QRgb a, QRgb b, double t);

// A fully clear ARGB32 picture.
QImage canvas(int width, int height);

bool inside(const QImage& img, int x, int y);
bool covered(const QImage& picture, int x, int y);
// Bounds-checked pixel write; drawings may run off the edge on purpose.
void put(QImage& img, int x, int y, QRgb c);
// Pixels x0..x1 (inclusive) of row y.
void span(QImage& img, int y, int x0, int x1, QRgb c);
void fillRect(QImage& img, int x0, int y0, int x1, int y1, QRgb c);

// Paints `c` on every clear pixel that touches a covered one (4-neighbours), growing the
// picture by a one-pixel ring: the black outline around a figure.
void outline(QImage& picture, QRgb c = kBlack);
// Paints `c` on every covered pixel that touches a clear one or the image border: an outline
// drawn on the picture's own edge, keeping its silhouette.
void innerOutline(QImage& picture, QRgb c = kBlack);

// The masked-draw pair of a picture.
QImage spriteOf(const QImage& picture);
QImage maskOf(const QImage& picture);
// The picture flattened onto a plain ground, for places that show it unmasked.
QImage onGround(const QImage& picture, QRgb ground);
QImage mirrored(const QImage& picture);

// What the game does with a pair: target = (target AND mask) OR sprite, per bit.
void maskedDraw(QImage& target, int x, int y, const QImage& sprite, const QImage& mask);

// One file the generator writes into sprites/.
struct Output {
    QString name;  // file name without ".png"
    QImage image;
};
using Outputs = std::vector<Output>;

// Adds NAME.png and NAMEMask.png made from one picture.
void addMasked(Outputs& out, const QString& name, const QImage& picture);
const QImage& find(const Outputs& out, const QString& name);

}  // namespace art
