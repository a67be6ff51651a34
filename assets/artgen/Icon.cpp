// The program's icon at the sizes of the desktop's icon theme: a drink machine standing on a yellow
// floor tile, the picture of icons/toval-engine.svg drawn pixel by pixel so that it stays crisp down
// to 16 x 16. Lengths are those of the 256-pixel drawing, scaled; details come in as the size makes
// room for them.
#include <algorithm>
#include <cmath>

#include "Art.h"
#include "Iso.h"
#include "Palette.h"

namespace art {
namespace {

// A length of the 256-pixel drawing at this size, never below `least`.
int scaled(int size, double at256, int least = 0) {
    return std::max(least, static_cast<int>(std::lround(at256 * size / 256.0)));
}

// The tile is a slab as wide as the icon whose top is the tile's face. Below 64 pixels its thickness
// would only fray the front edges into a staircase of black and white, so there it has none.
IsoBlock tileSlab(int size) {
    const int half = size / 2 - 1;
    return IsoBlock{half, half, half, size - 1 - scaled(size, 4), size >= 64 ? scaled(size, 10) : 0};
}

// The machine stands on the middle of the tile's face, a little towards its back so that more of
// the floor shows in front, as tall as the icon leaves room for.
IsoBlock machineBlock(int size, const IsoBlock& slab) {
    const int half = 2 * static_cast<int>(std::lround(size * 61 / 512.0));
    const int middle = slab.base - slab.height - slab.right / 2;
    const int base = middle + half / 2 - half / 4;
    const int height = std::min(scaled(size, 140), base - half - scaled(size, 3));
    return IsoBlock{slab.front, half, half, base, height};
}

// The face, a lighter rim inside its edges where there is room for one, and the thickness under
// the front edges: a black gap over a white stripe.
void tile(QImage& icon, const IsoBlock& slab, int size) {
    paintBlock(icon, slab, kYellowFace, kWhite, kWhite);
    const int rim = size >= 32 ? scaled(size, 5, 1) : 0;
    const int gap = slab.height * 2 / 5;
    for (int x = slab.firstColumn(); x <= slab.lastColumn(); ++x) {
        const int back = slab.topBack(x), front = slab.topFront(x);
        for (int y = back; y < front; ++y) {
            if (y - back < rim || front - 1 - y < rim)
                put(icon, x, y, kYellowRim);
        }
        for (int y = front + 1; y <= front + gap; ++y)
            put(icon, x, y, kBlack);
    }
}

// A point of a face given as fractions of the sprite machine's face (30 or 32 columns, 75 rows).
struct FacePlace {
    const IsoBlock& block;
    bool leftFace;
    int u(double spriteU) const {
        return static_cast<int>(std::lround(spriteU * (leftFace ? block.left : block.right) / 31.0));
    }
    int h(double spriteH) const { return static_cast<int>(std::lround(spriteH * block.height / 75.0)); }
};

// The printed side: white over lime, a dark green wave between them, bubbles rising in the white.
void side(QImage& icon, const IsoBlock& m) {
    const FacePlace at{m, true};
    const int split = at.h(36);
    faceRect(icon, m, true, 1, m.left, 0, split, kLime);
    if (m.height >= 40)
        faceRect(icon, m, true, 1, m.left, 0, at.h(2), kGreenDark);
    if (m.height >= 24) {
        for (int u = 1; u <= m.left; ++u) {
            const int wave =
                split + static_cast<int>(std::lround(at.h(5) * std::sin(u * 0.22 * 31 / m.left)));
            faceRect(icon, m, true, u, u, wave - at.h(4), wave + at.h(3), kGreenDark);
            if (m.height >= 48)
                faceRect(icon, m, true, u, u, wave + at.h(1), wave + at.h(1), kLimeLight);
        }
    }
    struct Bubble {
        double u, h, r;
    };
    for (const Bubble& b : {Bubble{9, 58, 5}, Bubble{21, 53, 3}, Bubble{17, 66, 2}, Bubble{25, 64, 1}}) {
        const int r = static_cast<int>(std::lround(b.r * m.left / 31.0));
        if (r < 2)
            continue;  // a bubble of one pixel reads as noise
        // Round on the screen, not on the slanted face.
        const QPoint c = facePoint(m, true, at.u(b.u), at.h(b.h));
        for (int dx = -r; dx <= r; ++dx)
            for (int dy = -r; dy <= r; ++dy) {
                const int d2 = dx * dx + dy * dy;
                if (d2 <= r * r + r / 2)
                    put(icon, c.x() + dx, c.y() + dy,
                        d2 > (r - 1) * (r - 1) + (r - 1) / 2 ? kGreen : kLimeLight);
            }
        if (r >= 3)
            put(icon, c.x() - r / 2, c.y() - r / 2, kWhite);
    }
}

// A bottle `tall` rows high standing at column u of the front, on the shelf row h.
void bottle(QImage& icon, const IsoBlock& m, int u, int h, int tall) {
    const QPoint base = facePoint(m, false, u, h);
    const int body = std::max(1, tall / 4);
    for (int row = 0; row < tall; ++row) {
        const int w = row < tall * 5 / 8 ? body : row < tall * 3 / 4 ? body / 2 : 0;
        const int y = base.y() - row;
        span(icon, y, base.x() - w, base.x() + w, kBottleGlass);
        if (w > 0) {
            put(icon, base.x() - w + 1, y, kBottleShine);
            put(icon, base.x() + w, y, kBottleShade);
        }
    }
    if (tall >= 6)
        put(icon, base.x(), base.y() - tall, kBottleCap);
}

// The front: grey over green, the glass door with bottles on its shelves, the coin panel and the
// outlet.
void front(QImage& icon, const IsoBlock& m, int size) {
    const FacePlace at{m, false};
    faceRect(icon, m, false, 0, m.right, 0, at.h(36), kGreen);
    if (m.height >= 40)
        faceRect(icon, m, false, 0, m.right, 0, at.h(2), kFrontPlinth);

    const int u0 = std::max(1, at.u(3)), u1 = at.u(19), h0 = std::max(1, at.h(8)), h1 = at.h(70);
    const int frame = size >= 32 ? 1 : 0;
    faceRect(icon, m, false, u0, u1, h0, h1, kDoorFrame);
    faceRect(icon, m, false, u0 + frame, u1 - frame, h0 + frame, h1 - frame, kDoorGlass);
    const int spacing = std::max(2, at.h(12)), tall = std::max(1, at.h(8));
    for (int shelf = h0 + frame + std::max(1, at.h(3)); shelf + tall <= h1 - frame; shelf += spacing) {
        if (size >= 48)
            faceRect(icon, m, false, u0 + frame, u1 - frame, shelf - 1, shelf - 1, kShelf);
        bottle(icon, m, (u0 + u1 + 1) / 2, shelf, tall);
    }

    if (size < 48)
        return;
    faceRect(icon, m, false, at.u(22), at.u(29), at.h(42), at.h(64), kPanel);
    faceRect(icon, m, false, at.u(23), at.u(28), at.h(43), at.h(63), kPanelFace);
    const QRgb buttons[] = {kButtonRed, kButtonYellow, kLimeLight};
    for (int i = 0; i < 3; ++i)
        faceRect(icon, m, false, at.u(24), at.u(27), at.h(46 + 3 * i), at.h(47 + 3 * i), buttons[i]);
    faceRect(icon, m, false, at.u(25), at.u(26), at.h(54), at.h(60), kBlack);
    faceRect(icon, m, false, at.u(22), at.u(29), at.h(10), at.h(18), kOutlet);
    faceRect(icon, m, false, at.u(23), at.u(28), at.h(11), at.h(13), kBlack);
}

}  // namespace

QImage icon(int size) {
    QImage picture = canvas(size, size);
    const IsoBlock slab = tileSlab(size);
    tile(picture, slab, size);
    const IsoBlock machine = machineBlock(size, slab);
    paintBlock(picture, machine, kMachineTop, kSideWhite, kFrontGrey);
    side(picture, machine);
    front(picture, machine, size);
    innerOutline(picture);
    return picture;
}

}  // namespace art
