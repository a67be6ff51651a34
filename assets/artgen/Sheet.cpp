// The contact sheet: every picture twice its size on mid grey with its name under it, then the
// room preview, so the whole set can be checked at a glance.
#include <QPainter>

#include "Art.h"

namespace art {
namespace {

constexpr int kScale = 2;
constexpr int kMargin = 12;
constexpr int kLabel = 16;  // rows for the name under each picture
constexpr int kSheetWidth = 1500;
const QRgb kGround = rgb(128, 128, 128);

struct Placed {
    QString name;
    QImage image;
    QPoint at;
};

// Lays the pictures out left to right in rows that wrap at the sheet's width.
std::vector<Placed> layout(const Outputs& out, const QImage& preview, int& height) {
    std::vector<Placed> placed;
    int x = kMargin, y = kMargin, rowHeight = 0;
    auto place = [&](const QString& name, const QImage& image) {
        const QImage big = image.scaled(image.size() * kScale);  // no smoothing: keep the pixels
        if (x + big.width() + kMargin > kSheetWidth) {
            x = kMargin;
            y += rowHeight + kMargin;
            rowHeight = 0;
        }
        placed.push_back({name, big, {x, y}});
        x += std::max(big.width(), 150) + kMargin;
        rowHeight = std::max(rowHeight, big.height() + kLabel);
    };
    for (const Output& o : out)
        place(o.name, o.image);
    place("room preview", preview);
    height = y + rowHeight + kMargin;
    return placed;
}

}  // namespace

QImage contactSheet(const Outputs& out, const QImage& preview) {
    int height = 0;
    const std::vector<Placed> placed = layout(out, preview, height);
    QImage sheet(kSheetWidth, height, QImage::Format_RGB32);
    sheet.fill(kGround);
    QPainter p(&sheet);
    QFont font = p.font();
    font.setPixelSize(11);
    p.setFont(font);
    p.setPen(Qt::white);
    for (const Placed& item : placed) {
        p.drawImage(item.at, item.image);
        p.drawText(item.at.x(), item.at.y() + item.image.height() + kLabel - 4, item.name);
    }
    return sheet;
}

}  // namespace art
