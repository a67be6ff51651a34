/*
 * Turns a surface or a large picture into screen pixels, in two ways. The zoomed view first finds
 * which surface pixels the target shows, then where they land, and copies, blocks up or smooths
 * them depending on num / den. The overview shrinks a whole picture to fit a size: a single scale
 * and a centred place are derived from the picture and the size, and the drawing and both point
 * conversions use them, so they agree with each other.
 */
#include "ViewImage.h"

#include <algorithm>
#include <cmath>

#include "ImageLoading.h"

namespace toval {

namespace {

// The part of the surface the target rectangle shows, in the surface's own pixels.
QRect heldPart(const QRect& target, const Surface& surface, const ViewScale& scale) {
    // Rounds down for negative values too, where plain division would round towards zero. An empty
    // target asks for screen pixel -1: at 2 / 1 that gives -((1 + 1) / 2) = -1, so right equals
    // left and nothing is held.
    const auto toPicture = [&](long long screen, int camera) {
        const long long scaled = screen * scale.den;
        return camera + (scaled >= 0 ? scaled / scale.num : -((-scaled + scale.num - 1) / scale.num));
    };
    const long long left = toPicture(0, scale.cameraX);
    const long long top = toPicture(0, scale.cameraY);
    // The last screen pixel is converted and one added, so a picture pixel shown only in part
    // still counts. At 3 / 2 a target 10 wide ends at 9 * 2 / 3 = 6, so right is the camera plus
    // 7.
    const long long right = toPicture(target.width() - 1LL, scale.cameraX) + 1;
    const long long bottom = toPicture(target.height() - 1LL, scale.cameraY) + 1;
    const Area held = surface.rect();
    const long long x0 = std::max<long long>(left, held.left);
    const long long y0 = std::max<long long>(top, held.top);
    const long long x1 = std::min<long long>(right, held.right);
    const long long y1 = std::min<long long>(bottom, held.bottom);
    if (x1 <= x0 || y1 <= y0) {
        return {};
    }
    // From picture coordinates to the surface's own, where its first pixel is (0, 0).
    return QRect(static_cast<int>(x0 - held.left), static_cast<int>(y0 - held.top), static_cast<int>(x1 - x0),
                 static_cast<int>(y1 - y0));
}

// Where the surface's part `part` lands in `target`: its picture point less the camera, scaled.
QRect placeOf(const QRect& part, const QRect& target, const Surface& surface, const ViewScale& scale) {
    // Not negative for a part from heldPart, which starts no earlier than the camera, so the
    // divisions below round down.
    const long long pictureX = static_cast<long long>(part.x()) + surface.originX() - scale.cameraX;
    const long long pictureY = static_cast<long long>(part.y()) + surface.originY() - scale.cameraY;
    return QRect(target.x() + static_cast<int>(pictureX * scale.num / scale.den),
                 target.y() + static_cast<int>(pictureY * scale.num / scale.den),
                 static_cast<int>(static_cast<long long>(part.width()) * scale.num / scale.den),
                 static_cast<int>(static_cast<long long>(part.height()) * scale.num / scale.den));
}

}  // namespace

QRect ViewPictureRect(const QRect& target, const Surface& surface, const ViewScale& scale) {
    const QRect part = heldPart(target, surface, scale);
    return part.isEmpty() ? QRect() : placeOf(part, target, surface, scale);
}

void PaintView(QPainter& painter, const QRect& target, const Surface& surface, const ViewScale& scale,
               const QRect& only) {
    const QRect part = heldPart(target, surface, scale);
    if (part.isEmpty()) {
        return;
    }
    // Borrows the surface's pixels, so the surface must stay as it is until the drawing below is
    // done.
    const QImage image = ImageOfSurface(surface);
    const QRect place = placeOf(part, target, surface, scale);
    if (scale.num == scale.den) {
        // A copy of the pixels asked for, no more.
        const QRect drawn = only.isNull() ? place : place & only;
        if (!drawn.isEmpty()) {
            // The source moves by as much as `only` cut from the top left of the place: if drawn
            // starts 4 pixels right of place, so does the source.
            painter.drawImage(drawn.topLeft(), image,
                              QRect(part.topLeft() + (drawn.topLeft() - place.topLeft()), drawn.size()));
        }
    } else if (scale.num % scale.den == 0) {
        // Whole blocks of screen pixels: no smoothing. A zoom between whole ones is smoothed below.
        painter.save();
        // Set explicitly because the caller's painter may have smoothing on; save and restore give
        // the caller its own hints back.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(place, image, part);
        painter.restore();
    } else {
        // The part is copied out first, so smoothing at its edges cannot blend in surface pixels
        // outside it. A side can round down to nothing (1 pixel at 1 / 2), hence the minimum of
        // one for the scaled image.
        painter.drawImage(place,
                          image.copy(part).scaled(std::max(place.width(), 1), std::max(place.height(), 1),
                                                  Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
}

QImage ViewImage(const Surface& surface, const ViewScale& scale, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    if (scale.num == scale.den) {
        // Byte for byte the surface's pixels.
        const QRect part = heldPart(QRect(QPoint(0, 0), size), surface, scale);
        if (!part.isEmpty()) {
            const QImage held = ImageOfSurface(surface);
            // Where the part starts in the view. With the camera at 100 and a surface whose origin
            // is 120, part.x() is 0 and dx is 20, leaving 20 black columns on the left. The copies
            // stay inside the image because heldPart has already cut the part to `size`.
            const int dx = part.x() + surface.originX() - scale.cameraX;
            const int dy = part.y() + surface.originY() - scale.cameraY;
            for (int row = 0; row < part.height(); ++row) {
                std::copy_n(reinterpret_cast<const QRgb*>(held.constScanLine(part.y() + row)) + part.x(),
                            part.width(), reinterpret_cast<QRgb*>(image.scanLine(dy + row)) + dx);
            }
        }
        return image;
    }
    QPainter painter(&image);
    PaintView(painter, QRect(QPoint(0, 0), size), surface, scale);
    return image;
}

// The smaller of the two ratios, so both sides fit. 0 stands for an empty picture or size, and
// callers must test for it before dividing by the scale.
double OverviewScale(Area picture, QSize size) {
    if (picture.empty() || size.isEmpty()) {
        return 0;
    }
    return std::min(static_cast<double>(size.width()) / picture.width(),
                    static_cast<double>(size.height()) / picture.height());
}

QRect OverviewPlace(Area picture, QSize size) {
    const double scale = OverviewScale(picture, size);
    if (scale <= 0) {
        return {};
    }
    // A picture of 4000 x 1000 in 400 x 300 has scale 0.1 and becomes 400 x 100 at (0, 100). A
    // very flat one, 10000 x 2 in 100 x 100, would round to no height at all, so it keeps one row.
    const int width = std::max(1, static_cast<int>(std::floor(picture.width() * scale)));
    const int height = std::max(1, static_cast<int>(std::floor(picture.height() * scale)));
    return {(size.width() - width) / 2, (size.height() - height) / 2, width, height};
}

std::optional<QPoint> OverviewToPicture(Area picture, QSize size, QPoint at) {
    const QRect place = OverviewPlace(picture, size);
    // An empty place contains no point, so past this test the scale is above 0 and the division
    // below is sound.
    if (!place.contains(at)) {
        return std::nullopt;
    }
    // The middle of the overview pixel, in the picture.
    const double scale = OverviewScale(picture, size);
    // At scale 0.25 the overview offset 3 covers picture pixels 12 to 15 and gives 3.5 / 0.25 =
    // 14. The clamp matters where a side was raised to one pixel: for 2 rows at scale 0.01, 0.5 /
    // 0.01 = 50 is brought back to the last row.
    const auto toPicture = [scale](int offset, int low, int high) {
        const auto point = static_cast<long long>(std::floor((offset + 0.5) / scale)) + low;
        return static_cast<int>(std::clamp<long long>(point, low, static_cast<long long>(high) - 1));
    };
    return QPoint(toPicture(at.x() - place.left(), picture.left, picture.right),
                  toPicture(at.y() - place.top(), picture.top, picture.bottom));
}

// Unlike the way back, this checks no bounds: a point outside the picture gives a point outside
// the place.
QPoint OverviewPoint(Area picture, QSize size, QPoint point) {
    const double scale = OverviewScale(picture, size);
    const auto at = [scale](long long offset) { return static_cast<int>(std::floor(offset * scale)); };
    return OverviewPlace(picture, size).topLeft() +
           QPoint(at(static_cast<long long>(point.x()) - picture.left),
                  at(static_cast<long long>(point.y()) - picture.top));
}

QImage OverviewImage(Area picture, QSize size, const PartHolds& holds, const DrawPart& draw) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    const double scale = OverviewScale(picture, size);
    if (scale <= 0) {
        return image;
    }
    const long long pictureWidth = picture.width();
    const long long pictureHeight = picture.height();
    const QRect place = OverviewPlace(picture, size);
    const int left = place.left();
    const int top = place.top();

    // A block covers at least one overview pixel each way and holds about a million pixels when it can.
    constexpr long long budget = 1 << 20;
    // The number of picture pixels that span one overview pixel, rounded up: 4 at scale 0.25.
    const long long least = std::max<long long>(1, static_cast<long long>(std::ceil(1 / scale)));
    long long blockWidth = pictureWidth;
    long long blockHeight = std::max(least, budget / pictureWidth);
    // A picture 4096 wide at scale 0.25 passes with strips of 256 rows. One 100000 wide at scale
    // 0.01 needs 100 rows for an overview pixel, 10 million pixels a strip, so it is cut into
    // blocks of 10485 x 100.
    if (blockWidth * blockHeight > 4 * budget) {
        blockHeight = least;
        blockWidth = std::max(least, budget / least);
    }
    blockHeight = std::min(blockHeight, pictureHeight);

    const auto overview = [&](long long offset) { return static_cast<int>(std::floor(offset * scale)); };
    QPainter painter(&image);
    Surface block;  // kept from one block to the next while the size stays
    for (long long y = 0; y < pictureHeight; y += blockHeight) {
        const long long rows = std::min(blockHeight, pictureHeight - y);
        const int y0 = overview(y);
        // The next block starts from the same rounded value this one ends at, so neighbours leave
        // no gap. The last block may be too thin to reach the next overview pixel and still gets
        // one.
        const int y1 = std::max(y0 + 1, overview(y + rows));
        for (long long x = 0; x < pictureWidth; x += blockWidth) {
            const long long columns = std::min(blockWidth, pictureWidth - x);
            const Area part{static_cast<int>(picture.left + x), static_cast<int>(picture.top + y),
                            static_cast<int>(picture.left + x + columns),
                            static_cast<int>(picture.top + y + rows)};
            // A skipped part stays black from the fill above.
            if (!holds(part)) {
                continue;
            }
            const int x0 = overview(x);
            const int x1 = std::max(x0 + 1, overview(x + columns));
            // Only blocks at the right and bottom edges differ in size. A block used again still
            // holds the previous part's pixels, so `draw` has to write every one.
            if (block.areaWidth() != columns || block.areaHeight() != rows) {
                block = Surface(static_cast<int>(columns), static_cast<int>(rows));
            }
            // Must come before draw, which learns from the origin which part is wanted.
            block.setOrigin(part.left, part.top);
            draw(block);
            painter.drawImage(QPoint(left + x0, top + y0),
                              ImageOfSurface(block).scaled(x1 - x0, y1 - y0, Qt::IgnoreAspectRatio,
                                                           Qt::SmoothTransformation));
        }
    }
    return image;
}

}  // namespace toval
