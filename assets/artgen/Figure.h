// A figure assembled from parts (head, hair, sleeves, coat, ...) painted back to front, then
// shaded as a whole. Shading is worked out from the finished pixels, after any mirroring, so the
// light falls from the upper left on every pose whichever way it faces:
//  - each row of a part is lit on its left and shaded on its right, like a cylinder, and the
//    figure's top pixels catch the light;
//  - a part laid over another gets a dark line of its own colour where it meets it;
//  - a black outline goes round the whole figure.
#pragma once

#include <QPoint>

#include <initializer_list>

#include "Paint.h"

namespace art {

// Four tones of one material: lit, plain, shaded, and the line drawn where it overlaps; and how
// much of a part's width lies in its shade (less for flatter things like a face).
struct Tones {
    QRgb light, base, shade, line;
    double shadeShare = 0.3;
};

class Figure {
public:
    Figure(int width, int height);

    // Shifts every part drawn after it, to place the same drawing on a larger canvas.
    void setOffset(int dx, int dy) { offset_ = {dx, dy}; }

    // Shaded parts. Points are pixel centres; the outline's pixels belong to the part.
    void polygon(const Tones& t, std::initializer_list<QPoint> corners, bool edged = true);
    void ellipse(const Tones& t, int x0, int y0, int x1, int y1, bool edged = true);
    // A rounded limb of radius r from a to b.
    void limb(const Tones& t, QPoint a, QPoint b, double r, bool edged = true);
    void rect(const Tones& t, int x0, int y0, int x1, int y1, bool edged = false);
    // Unshaded details: eyes, buttons, seams.
    void dots(QRgb c, std::initializer_list<QPoint> points);
    void line(QRgb c, QPoint a, QPoint b);

    void mirror();
    QImage render() const;

private:
    struct Part {
        Tones tones;
        bool edged;
        bool flat;
        std::vector<int> first, last;  // each row's extent of the part's whole shape
    };
    template <typename Inside>
    void addPart(const Tones& t, bool edged, bool flat, Inside inside);
    QRgb shadeAt(int x, int y) const;
    int owner(int x, int y) const;

    int width_, height_;
    QPoint offset_;
    std::vector<Part> parts_;
    std::vector<int> owner_;  // part index per pixel, -1 for none
};

}  // namespace art
