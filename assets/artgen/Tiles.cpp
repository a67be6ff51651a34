// Floor tiles: six colourings of one 54 x 30 diamond sharing the mask PicTile1Mask.
//
// The room lays tiles at steps of (+26,+13) per column and (-26,+13) per row, each tile covering
// its earlier neighbours where its mask is black. The mask diamond is 54 x 30, the lattice cell
// only 52 x 26, so every tile's lower 4 rows along its two lower edges end up under the tiles in
// front of it. What stays visible of a tile inside a floor is the face diamond, rows 0..25.
//
// Each column x of the diamond is drawn as vertical layers, counted from its top pixel t:
//   t              black seam (the upper edges; neighbours' faces meet this line)
//   t+1, t+2       lighter rim
//   ...            face
//   24-t, 25-t     lighter rim (lower edges, last visible rows of the face)
//   26-t, 27-t     black gap   \  only seen at the front edge of the floor,
//   28-t, 29-t     white stripe /  where they give the floor its thickness
#include "Art.h"
#include "Palette.h"

namespace art {
namespace {

constexpr int kTileW = 54;
constexpr int kTileH = 30;

struct TileColours {
    QString name;
    QRgb faceTop;     // face colour at the top point ...
    QRgb faceBottom;  // ... blending to this at the bottom point (same for flat tiles)
    QRgb rim;
};

// First row of column x inside the mask: the diamond widens 2 columns per row from the pair of
// columns 26,27 on row 0, reaching full width on row 13.
int tileTop(int x) {
    const int fromMiddle = x <= 26 ? 26 - x : x - 27;
    return (fromMiddle + 1) / 2;
}

QRgb tileLayer(const TileColours& c, int t, int y) {
    if (y >= 28 - t)
        return kWhite;
    if (y >= 26 - t)
        return kBlack;
    if (y == t)
        return kBlack;
    if (y <= t + 2 || y >= 24 - t)
        return c.rim;
    return blend(c.faceTop, c.faceBottom, y / 25.0);
}

QImage tilePicture(const TileColours& c) {
    QImage tile = canvas(kTileW, kTileH);
    for (int x = 0; x < kTileW; ++x) {
        const int t = tileTop(x);
        for (int y = t; y <= kTileH - 1 - t; ++y)
            tile.setPixel(x, y, tileLayer(c, t, y));
    }
    return tile;
}

const TileColours kTiles[] = {
    {"YellowTile", kYellowFace, kYellowFace, kYellowRim},
    {"GrayTile", rgb(196, 196, 196), rgb(196, 196, 196), rgb(232, 232, 232)},
    {"RedTile", rgb(128, 0, 0), rgb(128, 0, 0), rgb(184, 44, 44)},
    {"BlueTile", rgb(0, 0, 128), rgb(0, 0, 128), rgb(44, 44, 190)},
    {"GreenTile", rgb(0, 160, 0), rgb(0, 160, 0), rgb(84, 214, 84)},
    // Light at the back point fading to mid grey at the front point.
    {"GrayWhite", rgb(224, 224, 224), rgb(148, 148, 148), rgb(248, 248, 248)},
};

}  // namespace

void addTiles(Outputs& out) {
    for (const TileColours& c : kTiles)
        out.push_back({c.name, spriteOf(tilePicture(c))});
    // Every tile covers the same pixels, so one mask serves them all.
    out.push_back({"PicTile1Mask", maskOf(tilePicture(kTiles[0]))});
}

}  // namespace art
