/*
 * Paints the preview of an edit as an image the size of the floor mask, choosing for each covered
 * pixel between edge, inner line, cross and wash. ToolColor translates a tool into a meaning of
 * GridColors, so a tool on the stage and its code in a grid box share one colour. A refused edit
 * takes its colours from fixed values, and the tool then plays no part.
 */
#include "EditGhost.h"

#include <cmath>

#include "GridColors.h"
#include "Picking.h"

namespace toval {

QColor ToolColor(EditTool tool) {
    switch (tool) {
        case EditTool::Floor:
            return MeaningColor(CodeMeaning::Floor);
        case EditTool::NoFloor:
            return MeaningColor(CodeMeaning::NoFloor);
        case EditTool::ItemBox:
            return MeaningColor(CodeMeaning::ItemBox);
        case EditTool::DrinkMachine:
            return MeaningColor(CodeMeaning::DrinkMachine);
        case EditTool::ClearFurniture:
            return MeaningColor(CodeMeaning::Free);
        case EditTool::Character:
            return MeaningColor(CodeMeaning::Character);
    }
    return Qt::black;
}

QImage EditGhost(const Surface& mask, EditTool tool, bool refused) {
    const int width = mask.areaWidth();
    const int height = mask.areaHeight();
    QImage ghost(width, height, QImage::Format_ARGB32);
    ghost.fill(Qt::transparent);
    const QColor refusedColor(255, 32, 32);
    const QColor edge = refused ? refusedColor : ToolColor(tool);
    QColor wash = refused ? QColor(0, 0, 0) : ToolColor(tool);
    wash.setAlpha(refused ? 140 : 120);
    const auto inside = [&](int x, int y) { return MaskCovers(mask, x, y); };
    // Looks at the four neighbours, not at the pixel itself, so it tells an edge only for a
    // covered pixel. The loop keeps to that: a pixel that is not on the edge has four covered
    // neighbours to ask about.
    const auto onEdge = [&](int x, int y) {
        return !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!inside(x, y)) {
                continue;
            }
            QColor colour = wash;
            if (onEdge(x, y)) {
                colour = edge;
            } else if (onEdge(x - 1, y) || onEdge(x + 1, y) || onEdge(x, y - 1) || onEdge(x, y + 1)) {
                colour = Qt::white;
            } else if (refused) {
                // The cross: the two diagonals of the tile's box, a pixel and a half wide.
                const double u = width > 1 ? static_cast<double>(x) / (width - 1) : 0;
                const double v = height > 1 ? static_cast<double>(y) / (height - 1) : 0;
                const double near = 1.5 / std::max(width, 1);
                // With a width of 61 the limit is about 0.039, so on the middle row of an odd
                // height the cross covers x from 28 to 32.
                if (std::abs(u - v) < near * 1.6 || std::abs(u + v - 1) < near * 1.6) {
                    colour = refusedColor;
                }
            }
            ghost.setPixelColor(x, y, colour);
        }
    }
    return ghost;
}

}  // namespace toval
