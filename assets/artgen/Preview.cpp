// A room laid from the finished sprite/mask pairs with the same masked draw as the program's (target
// AND mask, then OR sprite), to see that tiles join into one floor and that furniture and the
// character stand on their cells.
#include "Art.h"

namespace art {
namespace {

constexpr int kCells = 5;

struct Room {
    const Outputs& out;
    QImage image;
    int originX, originY;  // where cell (0, 0)'s tile goes

    // Top-left corner of the tile of cell (column, row).
    QPoint tile(int column, int row) const {
        return {originX + 26 * (column - row), originY + 13 * (column + row)};
    }
    void draw(const QString& sprite, const QString& mask, QPoint at) {
        maskedDraw(image, at.x(), at.y(), find(out, sprite), find(out, mask));
    }
    void floor(const QStringList& tiles) {
        for (int row = 0; row < kCells; ++row)
            for (int column = 0; column < kCells; ++column)
                draw(tiles[(row + column) % tiles.size()], "PicTile1Mask", tile(column, row));
    }
};

}  // namespace

QImage roomPreview(const Outputs& out) {
    constexpr int floorWidth = 52 * kCells + 2;
    // Room above the back tile for the drink machine standing on it (80 rows over the tile).
    constexpr int top = 90;
    QImage image(2 * floorWidth + 40, top + 26 * (kCells - 1) + 30 + 10, QImage::Format_RGB32);
    image.fill(kBlack);

    // Left: the starting floor with the furniture at its documented offsets.
    Room plain{out, image, 26 * (kCells - 1) + 10, top};
    plain.floor({"YellowTile"});
    const QPoint box = plain.tile(1, 3), machine = plain.tile(3, 0), body = plain.tile(2, 2);
    plain.draw("picMountinDew", "picMountinDewMask", machine + QPoint(-4, 26 - 106));
    plain.draw("picBodyDown", "picBodyDownMask", body + QPoint(27 - 17, 22 - 97));
    plain.draw("picItemBox", "picItemBoxMask", box + QPoint(0, -29));

    // Right: every tile colour mixed, to see the shared outline from all sides.
    Room mixed{plain.out, plain.image, plain.originX + floorWidth + 20, top};
    mixed.floor({"YellowTile", "GrayTile", "RedTile", "BlueTile", "GreenTile", "GrayWhite"});
    return mixed.image;
}

}  // namespace art
