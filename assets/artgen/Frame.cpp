// Pictures of the main window's frame: the round title-bar buttons and the chat bar.
#include <cmath>

#include "Art.h"

namespace art {
namespace {

constexpr int kButton = 20;

// Part of pixel (x, y) inside the button's circle, from 4 x 4 samples, so the rim blends into
// whatever title band the button sits on.
double circleCover(int x, int y) {
    constexpr double c = kButton / 2.0, r = kButton / 2.0 - 0.5;
    int in = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
            const double dx = x + (sx + 0.5) / 4 - c, dy = y + (sy + 0.5) / 4 - c;
            in += dx * dx + dy * dy <= r * r;
        }
    return in / 16.0;
}

// A glossy red disc: dark rim, body darkening downwards, a soft highlight near the top.
QImage disc(bool lit) {
    QImage img(kButton, kButton, QImage::Format_ARGB32);
    const QRgb top = lit ? rgb(255, 120, 110) : rgb(236, 58, 50);
    const QRgb bottom = lit ? rgb(226, 40, 34) : rgb(168, 10, 8);
    const QRgb rim = lit ? rgb(120, 0, 0) : rgb(84, 0, 0);
    for (int y = 0; y < kButton; ++y)
        for (int x = 0; x < kButton; ++x) {
            const double dx = x + 0.5 - kButton / 2.0, dy = y + 0.5 - kButton / 2.0;
            const double d = std::sqrt(dx * dx + dy * dy);
            QRgb c = d > kButton / 2.0 - 1.5 ? rim : blend(top, bottom, y / (kButton - 1.0));
            const double hx = dx / 5.5, hy = (dy + 4.5) / 3.0;  // gloss in the upper half
            if (hx * hx + hy * hy <= 1.0)
                c = blend(c, kWhite, 0.35);
            const int alpha = static_cast<int>(std::lround(circleCover(x, y) * 255));
            img.setPixel(x, y, alpha == 0 ? kClear : qRgba(qRed(c), qGreen(c), qBlue(c), alpha));
        }
    return img;
}

QImage withMinus(QImage img) {
    for (int y = 9; y <= 10; ++y)
        for (int x = 5; x <= 14; ++x)
            img.setPixel(x, y, kWhite);
    return img;
}

QImage withCross(QImage img) {
    for (int i = 5; i <= 14; ++i)
        for (int w = 0; w <= 1; ++w) {
            img.setPixel(i, std::min(i + w, 14), kWhite);
            img.setPixel(i, std::max(19 - i - w, 5), kWhite);
        }
    return img;
}

// The chat bar: a bevelled dark red frame around a sunken white field that holds the one-line
// entry (673 x 17 at (16, 14)) with a 5-pixel margin.
QImage chatBar() {
    constexpr int w = 705, h = 41;
    QImage bar(w, h, QImage::Format_RGB32);
    bar.fill(rgb(128, 0, 0));
    auto frame = [&bar](int x0, int y0, int x1, int y1, QRgb topLeft, QRgb bottomRight) {
        span(bar, y0, x0, x1, topLeft);
        fillRect(bar, x0, y0, x0, y1, topLeft);
        span(bar, y1, x0, x1, bottomRight);
        fillRect(bar, x1, y0, x1, y1, bottomRight);
    };
    frame(0, 0, w - 1, h - 1, rgb(70, 0, 0), rgb(70, 0, 0));
    frame(1, 1, w - 2, h - 2, rgb(190, 44, 44), rgb(92, 0, 0));
    frame(10, 8, w - 11, h - 6, rgb(72, 0, 0), rgb(196, 70, 70));
    fillRect(bar, 11, 9, w - 12, h - 7, kWhite);
    return bar;
}

}  // namespace

void addFrame(Outputs& out) {
    out.push_back({"MinBtn", withMinus(disc(false))});
    out.push_back({"MinBtnHover", withMinus(disc(true))});
    out.push_back({"CloseBtn", withCross(disc(false))});
    out.push_back({"CloseBtnHover", withCross(disc(true))});
    out.push_back({"ChatBar", chatBar()});
}

}  // namespace art
