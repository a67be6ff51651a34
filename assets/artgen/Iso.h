// An upright box seen in the room's 2:1 projection: a top face and two side faces meeting at a
// front corner. Edges climb one row per two columns, like the floor tiles' edges, so furniture
// stands on the tiles without jagged seams.
#pragma once

#include <QPoint>

#include "Paint.h"

#include <algorithm>

namespace art {

// Rounds a/b up for any sign of a (b > 0).
constexpr int ceilDiv(int a, int b) {
    return a >= 0 ? (a + b - 1) / b : -(-a / b);
}

struct IsoBlock {
    int front;   // left one of the two columns of the front corner
    int left;    // columns of the left face beside the corner (even)
    int right;   // columns of the right face beside the corner (even)
    int base;    // row of the front corner's bottom pixel
    int height;  // rows from the base up to the top face's front point

    int firstColumn() const { return front - left; }
    int lastColumn() const { return front + 1 + right; }
    bool onLeftFace(int x) const { return x <= front; }
    // Columns from the front corner along the face that column x belongs to.
    int along(int x) const { return onLeftFace(x) ? front - x : x - front - 1; }
    // Column of the point `u` columns along a face.
    int column(bool leftFace, int u) const { return leftFace ? front - u : front + 1 + u; }
    // Bottom row of the side faces at column x.
    int bottom(int x) const { return base - ceilDiv(along(x), 2); }
    // Front edges of the top face, where it meets the side faces.
    int topFront(int x) const {
        return base - height - std::max(ceilDiv(front - x, 2), ceilDiv(x - front - 1, 2));
    }
    // Back edges of the top face: its front edges moved back by the width of the other face.
    int topBack(int x) const {
        return std::max(base - height - ceilDiv(front - x, 2) - right,
                        base - height - ceilDiv(x - front - 1, 2) - left);
    }
};

// Fills the block: top face, a black seam where it meets the sides, the two side faces and a
// black line down the front corner.
void paintBlock(QImage& picture, const IsoBlock& block, QRgb top, QRgb leftSide, QRgb rightSide);

// A rectangle printed on a side face: u0..u1 columns along the face from the front corner,
// h0..h1 rows above the face's bottom edge. On screen it is sheared with the face.
void faceRect(QImage& picture, const IsoBlock& block, bool leftFace, int u0, int u1, int h0, int h1, QRgb c);
void facePixel(QImage& picture, const IsoBlock& block, bool leftFace, int u, int h, QRgb c);
// Where a point of a side face lands in the picture, to stand upright things on it.
QPoint facePoint(const IsoBlock& block, bool leftFace, int u, int h);

}  // namespace art
