// Furniture standing on one floor cell: the item box and the drink machine, each also flattened
// onto the settings window's grey for the "Items and Furniture Codes" frame.
#include <cmath>

#include "Art.h"
#include "Iso.h"
#include "Palette.h"

namespace art {
namespace {

// A cube whose top face is the tile's face diamond; its front corner's bottom pixel lands on the
// tile's front point (the box is drawn 29 rows above the tile, so row 55 is tile row 26).
QImage itemBox() {
    QImage box = canvas(54, 56);
    paintBlock(box, IsoBlock{26, 26, 26, 55, 29}, rgb(178, 178, 178), rgb(154, 154, 154), rgb(101, 101, 101));
    innerOutline(box);
    return box;
}

// The machine is a block 30 + 32 columns wide standing on the cell (drawn 4 columns left of the
// tile, so its front corner, columns 30 and 31, sits on the tile's front point, columns 26 and 27).
// Its left face is the printed side, its right face the front with the glass door.
const IsoBlock kMachine{30, 30, 32, 106, 75};
constexpr int kColourSplit = 36;  // face rows below this are green, above it white/grey

void machineBody(QImage& m) {
    paintBlock(m, kMachine, kMachineTop, kSideWhite, kFrontGrey);
    faceRect(m, kMachine, true, 1, kMachine.left, 0, kColourSplit, kLime);
    faceRect(m, kMachine, false, 0, kMachine.right, 0, kColourSplit, kGreen);
    // A dark plinth along the floor.
    faceRect(m, kMachine, true, 1, kMachine.left, 0, 2, kGreenDark);
    faceRect(m, kMachine, false, 0, kMachine.right, 0, 2, kFrontPlinth);
}

// The side print: a wave of dark green sweeping over the colour split, a light stripe riding
// on it, and bubbles rising in the white part. Abstract on purpose: no lettering.
void sideLabel(QImage& m) {
    for (int u = 2; u <= kMachine.left - 1; ++u) {
        const int wave = kColourSplit + static_cast<int>(std::lround(5 * std::sin(u * 0.22)));
        faceRect(m, kMachine, true, u, u, wave - 4, wave + 3, kGreenDark);
        faceRect(m, kMachine, true, u, u, wave + 1, wave + 1, kLimeLight);
    }
    // Bubbles are round on screen: printed circles would turn into jagged slanted blobs.
    struct Bubble {
        int u, h, r;
    };
    for (const Bubble& b : {Bubble{9, 58, 5}, Bubble{21, 53, 3}, Bubble{17, 66, 2}, Bubble{25, 64, 1}}) {
        const QPoint c = facePoint(kMachine, true, b.u, b.h);
        for (int dx = -b.r; dx <= b.r; ++dx)
            for (int dy = -b.r; dy <= b.r; ++dy) {
                const int d2 = dx * dx + dy * dy;
                if (d2 > b.r * b.r + b.r / 2)
                    continue;
                const bool rim = d2 > (b.r - 1) * (b.r - 1) + (b.r - 1) / 2;
                put(m, c.x() + dx, c.y() + dy, rim ? kGreen : kLimeLight);
            }
        put(m, c.x() - b.r / 2, c.y() - b.r / 2, kWhite);  // shine
    }
    // Three thin stripes low on the green.
    for (int h : {8, 12, 16})
        faceRect(m, kMachine, true, 4, kMachine.left - 4, h, h, kLimeLight);
}

// One upright bottle standing on the shelf at column u of the front face: rows from its base
// upwards, each row's half width.
void bottle(QImage& m, int u, int shelf) {
    const QPoint base = facePoint(kMachine, false, u, shelf);
    const int halfWidth[] = {2, 2, 2, 2, 2, 1, 0, 0};
    for (int row = 0; row < 8; ++row) {
        const int w = halfWidth[row], y = base.y() - row;
        span(m, y, base.x() - w, base.x() + w, kBottleGlass);
        if (w > 0) {
            put(m, base.x() - w + 1, y, kBottleShine);
            put(m, base.x() + w, y, kBottleShade);
        }
    }
    put(m, base.x(), base.y() - 8, kBottleCap);  // cap
}

// Glass door on the front: a dark pane with a column of bottles on shelves.
void door(QImage& m) {
    constexpr int u0 = 3, u1 = 19, h0 = 8, h1 = 70;
    faceRect(m, kMachine, false, u0, u1, h0, h1, kDoorFrame);
    faceRect(m, kMachine, false, u0 + 1, u1 - 1, h0 + 1, h1 - 1, kDoorGlass);
    for (int shelf = h0 + 4; shelf + 9 < h1; shelf += 12) {
        faceRect(m, kMachine, false, u0 + 1, u1 - 1, shelf - 1, shelf - 1, kShelf);
        bottle(m, 11, shelf);
    }
}

// Coin slot, three buttons and the outlet, right of the door.
void controls(QImage& m) {
    faceRect(m, kMachine, false, 22, 29, 42, 64, kPanel);
    faceRect(m, kMachine, false, 23, 28, 43, 63, kPanelFace);
    faceRect(m, kMachine, false, 25, 26, 56, 60, kBlack);
    const QRgb buttons[] = {kButtonRed, kButtonYellow, kLimeLight};
    for (int i = 0; i < 3; ++i)
        faceRect(m, kMachine, false, 24, 27, 46 + 3 * i, 47 + 3 * i, buttons[i]);
    faceRect(m, kMachine, false, 22, 29, 10, 18, kOutlet);
    faceRect(m, kMachine, false, 23, 28, 11, 13, kBlack);
}

QImage drinkMachine() {
    QImage m = canvas(65, 107);
    machineBody(m);
    sideLabel(m);
    door(m);
    controls(m);
    innerOutline(m);
    return m;
}

}  // namespace

void addFurniture(Outputs& out) {
    const QImage box = itemBox(), machine = drinkMachine();
    addMasked(out, "picItemBox", box);
    addMasked(out, "picMountinDew", machine);
    out.push_back({"ItemBoxPicture", onGround(box, kWindowGrey)});
    out.push_back({"DrinkMachinePicture", onGround(machine, kWindowGrey)});
}

}  // namespace art
