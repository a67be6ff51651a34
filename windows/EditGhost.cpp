/*
 * Paints the preview of a tool on one tile and returns it as a picture with transparency, keeping
 * nothing between calls. ToolColor() picks the tint, EditGhost() turns the tile's mask into a
 * tinted diamond pixel by pixel, and EditGhostWithPiece() lays a picture over that diamond for the
 * tools that place one. The offset returned with the picture lets a caller line the diamond up
 * with its tile even where the piece reaches beyond it.
 */
#include "EditGhost.h"

#include <cmath>

#include <QPainter>

#include "Furniture.h"
#include "GridColors.h"
#include "ImageLoading.h"
#include "Picking.h"
#include "RoomBuild.h"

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
    // The pixel itself is not tested, only its four neighbours. At the picture's border these lie
    // outside it, such as x = -1, so MaskCovers() has to answer for such places too.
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
                // The pixel is covered and so are its four neighbours, or the branch above would
                // have taken it. A neighbour on the edge therefore puts it in the second ring.
                colour = Qt::white;
            } else if (refused) {
                // The cross: the two diagonals of the tile's box, a pixel and a half wide.
                const double u = width > 1 ? static_cast<double>(x) / (width - 1) : 0;
                // u and v run from 0 to 1 across the box, so the diagonals are u = v and u + v = 1
                // whatever its proportions: in a box of 61 by 31, pixel (30, 15) gives 0.5 twice
                // and lies on both. A side of one pixel gives 0 rather than a division by zero.
                const double v = height > 1 ? static_cast<double>(y) / (height - 1) : 0;
                const double near = 1.5 / std::max(width, 1);
                if (std::abs(u - v) < near * 1.6 || std::abs(u + v - 1) < near * 1.6) {
                    colour = refusedColor;
                }
            }
            ghost.setPixelColor(x, y, colour);
        }
    }
    return ghost;
}

PlacedGhost EditGhostWithPiece(const SpriteSet& sprites, EditTool tool, bool refused) {
    QImage tile = EditGhost(sprites.PicTile1Mask, tool, refused);
    const Surface* sprite = nullptr;
    const Surface* mask = nullptr;
    PicturePoint at;
    if (!refused && (tool == EditTool::ItemBox || tool == EditTool::DrinkMachine)) {
        const bool drink = tool == EditTool::DrinkMachine;
        const FurnitureSprite piece =
            *FurnitureSpriteOf(sprites, Cell(drink ? GridCode::DrinkMachine : GridCode::ItemBox));
        sprite = &piece.sprite;
        mask = &piece.mask;
        at = FurnitureOffset(sprites, drink);
    } else if (!refused && tool == EditTool::Character) {
        sprite = &sprites.picBodyRight;
        mask = &sprites.picBodyRightMask;
        at = CharacterOffset(sprites);
    }
    if (sprite == nullptr) {
        return {tile, QPoint(0, 0)};
    }
    // One picture holding the diamond at (0, 0) and the piece at its offset.
    const QRect diamond(0, 0, tile.width(), tile.height());
    const QRect piece(at.x, at.y, sprite->areaWidth(), sprite->areaHeight());
    // The smallest rectangle around both. With a 60 by 30 diamond and a 40 by 60 piece at (10,
    // -40) it is 60 by 70 from (0, -40): the tile is drawn at (0, 40), the piece at (10, 0), and
    // (0, -40) is returned as the offset.
    const QRect whole = diamond | piece;
    QImage ghost(whole.size(), QImage::Format_ARGB32);
    ghost.fill(Qt::transparent);
    QPainter painter(&ghost);
    painter.drawImage(-whole.topLeft(), tile);
    // The piece where its mask is opaque, half seen through, so the tile and the room behind show.
    const QImage colours = ImageOfSurface(*sprite);
    QImage seen(sprite->areaWidth(), sprite->areaHeight(), QImage::Format_ARGB32);
    seen.fill(Qt::transparent);
    for (int y = 0; y < sprite->areaHeight(); ++y) {
        for (int x = 0; x < sprite->areaWidth(); ++x) {
            if (MaskCovers(*mask, x, y)) {
                // The pixel's own alpha is dropped: the mask alone decides what shows, and 170 of
                // 255 lets a third of the tile through.
                QColor colour = QColor::fromRgb(colours.pixel(x, y));
                colour.setAlpha(170);
                seen.setPixelColor(x, y, colour);
            }
        }
    }
    painter.drawImage(piece.topLeft() - whole.topLeft(), seen);
    painter.end();
    return {ghost, whole.topLeft()};
}

}  // namespace toval
