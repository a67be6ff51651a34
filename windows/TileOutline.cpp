#include "TileOutline.h"

#include <vector>

#include "Picking.h"

namespace toval {

QImage TileOutline(const Surface& mask) {
    const int width = mask.areaWidth();
    const int height = mask.areaHeight();
    QImage outline(width, height, QImage::Format_ARGB32_Premultiplied);
    outline.fill(Qt::transparent);
    // 1 where the pixel lies on the diamond's edge.
    std::vector<int> edge(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    const auto edgeAt = [&](int x, int y) -> int& { return edge[static_cast<std::size_t>(y * width + x)]; };
    // A pixel outside the picture counts as outside the diamond.
    const auto sideOn = [&](int x, int y, auto&& outside) {
        return outside(x - 1, y) || outside(x + 1, y) || outside(x, y - 1) || outside(x, y + 1);
    };
    const auto offTile = [&](int x, int y) { return !MaskCovers(mask, x, y); };
    const auto onEdge = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < height && edgeAt(x, y) == 1;
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (MaskCovers(mask, x, y) && sideOn(x, y, offTile)) {
                edgeAt(x, y) = 1;
                outline.setPixelColor(x, y, TileOutlineDark);
            }
        }
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (MaskCovers(mask, x, y) && edgeAt(x, y) == 0 && sideOn(x, y, onEdge)) {
                outline.setPixelColor(x, y, TileOutlineLight);
            }
        }
    }
    return outline;
}

}  // namespace toval
