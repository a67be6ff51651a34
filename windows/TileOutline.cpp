#include "TileOutline.h"

#include "Picking.h"

namespace toval {

QImage TileOutline(const Surface& mask, const QColor& color) {
    QImage outline(mask.areaWidth(), mask.areaHeight(), QImage::Format_ARGB32_Premultiplied);
    outline.fill(Qt::transparent);
    for (int y = 0; y < mask.areaHeight(); ++y) {
        for (int x = 0; x < mask.areaWidth(); ++x) {
            const bool edge =
                MaskCovers(mask, x, y) && (!MaskCovers(mask, x - 1, y) || !MaskCovers(mask, x + 1, y) ||
                                           !MaskCovers(mask, x, y - 1) || !MaskCovers(mask, x, y + 1));
            if (edge) {
                outline.setPixelColor(x, y, color);
            }
        }
    }
    return outline;
}

}  // namespace toval
