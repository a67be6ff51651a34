/*
 * Carries pixels between QImage and Surface: one way converts and copies them, the other wraps the
 * surface's memory in place.
 */
#include "ImageLoading.h"

#include <cstring>

namespace toval {

Surface SurfaceFromImage(const QImage& image) {
    // Fixes the layout at 32 bits a pixel, which the raw row copy below relies on.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    Surface surface(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        std::memcpy(surface.scanline(y), rgb.constScanLine(y),
                    static_cast<std::size_t>(surface.bytesPerLine()));
    }
    return surface;
}

QImage ImageOfSurface(const Surface& surface) {
    return QImage(reinterpret_cast<const uchar*>(surface.scanline(0)), surface.areaWidth(),
                  surface.areaHeight(), surface.bytesPerLine(), QImage::Format_RGB32);
}

}  // namespace toval
