/*
 * Fills a box column by column from the block's own edge formulas, and turns face coordinates into
 * pixels so printed details shear with the face.
 */
#include "Iso.h"

namespace art {

void paintBlock(QImage& picture, const IsoBlock& block, QRgb top, QRgb leftSide, QRgb rightSide) {
    for (int x = block.firstColumn(); x <= block.lastColumn(); ++x) {
        // Top and side meet on this row: with base 50 and height 20 the corner's seam is row 30
        // and its side fills rows 31 to 50.
        const int seam = block.topFront(x);
        for (int y = block.topBack(x); y < seam; ++y)
            put(picture, x, y, top);
        put(picture, x, seam, kBlack);
        const QRgb side = x == block.front ? kBlack : block.onLeftFace(x) ? leftSide : rightSide;
        for (int y = seam + 1; y <= block.bottom(x); ++y)
            put(picture, x, y, side);
    }
}

QPoint facePoint(const IsoBlock& block, bool leftFace, int u, int h) {
    const int x = block.column(leftFace, u);
    // Height 0 is the face's lowest row, and h equal to the block's height lands on the seam.
    return {x, block.bottom(x) - h};
}

void facePixel(QImage& picture, const IsoBlock& block, bool leftFace, int u, int h, QRgb c) {
    const QPoint p = facePoint(block, leftFace, u, h);
    put(picture, p.x(), p.y(), c);
}

void faceRect(QImage& picture, const IsoBlock& block, bool leftFace, int u0, int u1, int h0, int h1, QRgb c) {
    for (int u = u0; u <= u1; ++u)
        for (int h = h0; h <= h1; ++h)
            facePixel(picture, block, leftFace, u, h, c);
}

}  // namespace art
