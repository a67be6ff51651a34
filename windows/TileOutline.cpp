#include "TileOutline.h"

#include <array>
#include <vector>

#include "Picking.h"

namespace toval {

QImage TileOutline(const Surface& mask) {
    const int width = mask.areaWidth();
    const int height = mask.areaHeight();
    QImage outline(width, height, QImage::Format_ARGB32_Premultiplied);
    outline.fill(Qt::transparent);
    // The rings of the diamond from its edge in, one pixel each: a dark one, a light one, a dark one,
    // so that the light line stands out between the two dark ones on any tile, light or dark.
    const std::array<QColor, 3> rings = {TileOutlineDark, TileOutlineLight, TileOutlineDark};
    // How far in each pixel of the diamond lies: 1 on its edge, 2 beside the edge, and so on; 0 not
    // yet known, and outside the diamond (or the picture).
    std::vector<int> depth(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    const auto depthAt = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < height ? depth[static_cast<std::size_t>(y * width + x)]
                                                           : 0;
    };
    for (int ring = 1; ring <= static_cast<int>(rings.size()); ++ring) {
        std::vector<int> next = depth;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (!MaskCovers(mask, x, y) || depthAt(x, y) != 0) {
                    continue;
                }
                // A side on the ring before (or, for the edge, on a pixel outside the diamond).
                const auto before = [&](int nx, int ny) {
                    return ring == 1 ? !MaskCovers(mask, nx, ny) : depthAt(nx, ny) == ring - 1;
                };
                if (before(x - 1, y) || before(x + 1, y) || before(x, y - 1) || before(x, y + 1)) {
                    next[static_cast<std::size_t>(y * width + x)] = ring;
                    outline.setPixelColor(x, y, rings[static_cast<std::size_t>(ring - 1)]);
                }
            }
        }
        depth = std::move(next);
    }
    return outline;
}

}  // namespace toval
