// The player's character: a young man with brown hair in a long grey coat.
//
// Two drawings make all the poses: turned to the lower right (seen from the front) and turned to
// the upper right (seen from behind). Mirrored, they give the lower-left and upper-left poses;
// Figure shades after mirroring, so the light stays on the upper left. Coordinates are for the
// 35 x 98 front canvas; the 37 x 99 back canvas shifts them by (1, 1) so both stand on the
// bottom row at the same height.
#include "Art.h"
#include "Figure.h"

namespace art {
namespace {

const Tones kCoat{rgb(178, 178, 178), rgb(153, 153, 153), rgb(126, 126, 126), rgb(92, 92, 92)};
const Tones kCoatDark{rgb(118, 118, 122), rgb(100, 100, 104), rgb(84, 84, 88), rgb(60, 60, 64)};
const Tones kTrousers{rgb(98, 98, 108), rgb(84, 84, 94), rgb(68, 68, 78), rgb(48, 48, 56)};
const Tones kShirt{rgb(236, 236, 236), rgb(214, 214, 218), rgb(190, 190, 196), rgb(150, 150, 156)};
const Tones kHair{rgb(158, 100, 50), rgb(124, 74, 36), rgb(94, 54, 26), rgb(62, 34, 16)};
const Tones kSkin{rgb(255, 224, 196), rgb(246, 200, 164), rgb(222, 168, 132), rgb(178, 118, 88), 0.15};
// The neck sits in the chin's shadow.
const Tones kNeck{rgb(222, 168, 132), rgb(222, 168, 132), rgb(204, 150, 116), rgb(178, 118, 88)};
const Tones kShoe{rgb(98, 72, 54), rgb(72, 52, 40), rgb(54, 38, 30), rgb(36, 24, 18)};
const Tones kCan{rgb(150, 236, 130), rgb(52, 180, 66), rgb(26, 126, 46), rgb(12, 80, 28)};
const Tones kCanRim{rgb(236, 236, 236), rgb(206, 206, 206), rgb(170, 170, 170), rgb(120, 120, 120)};

const QRgb kEye = rgb(46, 30, 26);
const QRgb kBrow = rgb(78, 44, 22);
const QRgb kMouth = rgb(206, 132, 112);

// What the arm on the lower-left side of the drawing does.
enum class Hands { AtSides, CanInFront, CanOut };

void can(Figure& f, int x0, int y0) {
    f.rect(kCan, x0, y0 + 1, x0 + 4, y0 + 7);
    f.rect(kCanRim, x0, y0, x0 + 4, y0);
}

enum class View {
    Front,     // turned to the lower right
    Back,      // turned to the upper right
    Straight,  // facing the viewer squarely
};

// Trouser legs and shoes below the coat's hem; the near foot is the left one.
void legs(Figure& f, View view) {
    f.rect(kTrousers, 11, 86, 15, 92);
    if (view == View::Straight) {  // feet side by side, toes towards the viewer
        f.rect(kTrousers, 20, 86, 24, 92);
        f.polygon(kShoe, {{10, 92}, {15, 92}, {16, 95}, {15, 96}, {10, 96}, {9, 95}});
        f.polygon(kShoe, {{25, 92}, {20, 92}, {19, 95}, {20, 96}, {25, 96}, {26, 95}});
        return;
    }
    f.rect(kTrousers, 19, 86, 23, 91);
    if (view == View::Front) {  // toes point to the lower right
        f.polygon(kShoe, {{10, 92}, {15, 91}, {18, 93}, {19, 95}, {18, 96}, {10, 96}});
        f.polygon(kShoe, {{19, 91}, {23, 90}, {26, 92}, {27, 94}, {26, 95}, {19, 95}});
    } else {  // heels only, the toes point away
        f.polygon(kShoe, {{10, 92}, {16, 92}, {16, 96}, {11, 96}, {10, 95}});
        f.polygon(kShoe, {{19, 91}, {24, 91}, {24, 95}, {20, 95}, {19, 94}});
    }
}

// The long coat: narrow at the waist, flaring to a hem just above the shoes, lowest at the front.
void coat(Figure& f) {
    f.polygon(kCoat, {{14, 18}, {20, 18}, {25, 20}, {27, 23}, {27, 35}, {26, 44}, {27, 58},
                      {28, 76}, {29, 88}, {27, 90}, {21, 91}, {14, 90}, {7, 89},  {5, 88},
                      {6, 76},  {8, 58},  {9, 44},  {8, 35},  {8, 23},  {10, 20}});
    f.rect(kCoatDark, 8, 42, 26, 44);  // belt
    // Folds falling from the belt, and the hem's turned-up edge.
    f.line(kCoat.shade, {12, 47}, {10, 86});
    f.line(kCoat.light, {13, 52}, {12, 86});
    f.line(kCoat.shade, {23, 52}, {24, 87});
    f.line(kCoat.shade, {6, 87}, {14, 89});
    f.line(kCoat.shade, {14, 89}, {21, 90});
    f.line(kCoat.line, {21, 90}, {28, 88});
}

// A bent arm whose hand grips a can from below, the can standing upright over the fist.
void armHoldingCan(Figure& f, QPoint shoulder, QPoint elbow, QPoint hand) {
    f.limb(kCoat, shoulder, elbow, 2.8);
    f.limb(kCoat, elbow, hand, 2.5);
    can(f, hand.x() - 1, hand.y() - 8);
    f.ellipse(kSkin, hand.x() - 2, hand.y() - 2, hand.x() + 2, hand.y() + 2);
}

// An arm hanging at the side, `dx` columns right of the near arm's place.
void armAtSide(Figure& f, int dx) {
    f.limb(kCoat, {9 + dx, 23}, {7 + dx, 49}, 3.0);
    f.limb(kCoatDark, {7 + dx, 48}, {7 + dx, 50}, 3.0, false);  // cuff
    f.ellipse(kSkin, 5 + dx, 51, 9 + dx, 57);
}

void farArm(Figure& f, Hands hands) {
    if (hands == Hands::CanOut) {
        // Out to the right, into the wider canvas, lifting the can to shoulder height.
        armHoldingCan(f, {25, 24}, {32, 36}, {38, 29});
        return;
    }
    f.limb(kCoat, {26, 24}, {28, 50}, 2.6);
    f.ellipse(kSkin, 26, 50, 29, 55);
}

void nearArm(Figure& f, Hands hands) {
    if (hands == Hands::CanInFront) {
        // Elbow at the side, forearm across the chest, the can held up before the body.
        armHoldingCan(f, {9, 23}, {8, 37}, {15, 34});
        return;
    }
    armAtSide(f, 0);
}

// Seen from the front: collar open over a light shirt, coat buttoned right of the middle as the
// body turns to the right.
void frontCoatDetails(Figure& f) {
    f.polygon(kShirt, {{15, 18}, {20, 18}, {18, 25}}, false);
    f.line(kCoat.line, {14, 18}, {18, 26});
    f.line(kCoat.line, {21, 18}, {18, 26});
    f.line(kCoat.line, {19, 28}, {21, 89});
    f.dots(kCoat.line, {{21, 32}, {21, 38}, {20, 50}, {20, 58}});
    f.dots(kCoatDark.light, {{20, 43}, {21, 43}});
}

void frontHead(Figure& f) {
    f.rect(kNeck, 15, 14, 19, 19);
    f.ellipse(kSkin, 12, 3, 24, 17, false);
    // Hair swept to the right, a ragged fringe over the brow, covering the back of the head.
    // clang-format off
    f.polygon(kHair, {{12, 2}, {15, 1}, {21, 1}, {24, 2}, {26, 5}, {26, 9}, {24, 7}, {23, 8}, {21, 6},
                      {19, 7}, {17, 6}, {16, 8}, {14, 8}, {14, 11}, {13, 14}, {11, 13}, {10, 9}, {10, 5}});
    // clang-format on
    f.line(kHair.light, {14, 3}, {18, 2});
    f.line(kHair.shade, {19, 3}, {23, 5});
    f.ellipse(kSkin, 12, 9, 14, 12);  // ear
    f.dots(kBrow, {{15, 8}, {16, 8}, {21, 8}, {22, 8}});
    f.dots(kWhite, {{15, 10}, {21, 10}});
    f.dots(kEye, {{16, 10}, {16, 11}, {22, 10}, {22, 11}});
    f.dots(kSkin.shade, {{23, 12}, {22, 13}});  // nose
    f.dots(kMouth, {{19, 15}, {20, 15}});
}

// Facing the viewer: the same coat closed down the middle, both ears showing, the fringe even.
void straightCoatDetails(Figure& f) {
    f.polygon(kShirt, {{15, 18}, {20, 18}, {18, 25}, {17, 25}}, false);
    f.line(kCoat.line, {14, 18}, {17, 26});
    f.line(kCoat.line, {21, 18}, {18, 26});
    f.line(kCoat.line, {18, 27}, {18, 90});
    f.dots(kCoat.line, {{19, 32}, {19, 38}, {19, 50}, {19, 58}});
    f.dots(kCoatDark.light, {{17, 43}, {18, 43}});
}

void straightHead(Figure& f) {
    f.rect(kNeck, 15, 14, 20, 19);
    f.ellipse(kSkin, 11, 3, 24, 17, false);
    // clang-format off
    f.polygon(kHair, {{12, 2}, {15, 1}, {20, 1}, {23, 2}, {25, 5}, {25, 10}, {23, 7}, {21, 8}, {19, 6},
                      {17, 8}, {15, 6}, {13, 8}, {12, 7}, {10, 10}, {10, 5}});
    // clang-format on
    f.line(kHair.light, {13, 3}, {17, 2});
    f.line(kHair.shade, {19, 2}, {22, 4});
    f.ellipse(kSkin, 9, 9, 11, 12);  // ears
    f.ellipse(kSkin, 24, 9, 26, 12);
    f.dots(kBrow, {{14, 8}, {15, 8}, {20, 8}, {21, 8}});
    f.dots(kWhite, {{14, 10}, {21, 10}});
    f.dots(kEye, {{15, 10}, {15, 11}, {20, 10}, {20, 11}});
    f.dots(kSkin.shade, {{18, 12}, {18, 13}});  // nose
    f.dots(kMouth, {{17, 15}, {18, 15}});
}

// Seen from behind: a seam down the back, a half belt with two buttons, a vent at the hem.
void backCoatDetails(Figure& f) {
    f.polygon(kCoat, {{13, 17}, {21, 17}, {23, 20}, {11, 20}});  // collar
    f.line(kCoat.line, {19, 21}, {19, 41});
    f.line(kCoat.line, {19, 45}, {20, 70});
    f.line(kCoat.line, {20, 70}, {21, 90});
    f.dots(kCoatDark.light, {{15, 43}, {23, 43}});
}

void backHead(Figure& f) {
    f.rect(kNeck, 15, 13, 19, 17);  // nape
    f.ellipse(kSkin, 12, 3, 24, 17, false);
    f.ellipse(kSkin, 22, 9, 24, 12);  // ear, the head turned away to the right
    // clang-format off
    f.polygon(kHair, {{12, 2}, {15, 1}, {21, 1}, {24, 3}, {25, 6}, {24, 9}, {22, 10}, {22, 13}, {21, 15},
                      {19, 14}, {18, 16}, {16, 14}, {14, 15}, {12, 13}, {11, 9}, {11, 5}});
    // clang-format on
    // Strands falling from the crown.
    f.line(kHair.light, {14, 3}, {12, 8});
    f.line(kHair.light, {17, 2}, {16, 6});
    f.line(kHair.shade, {18, 5}, {16, 12});
    f.line(kHair.shade, {21, 5}, {20, 11});
}

QImage pose(View view, Hands hands, QSize size, bool mirror) {
    Figure f(size.width(), size.height());
    if (size.height() == 99)
        f.setOffset(1, 1);
    if (view != View::Straight)
        farArm(f, hands);
    legs(f, view);
    coat(f);
    switch (view) {
        case View::Front:
            frontCoatDetails(f);
            frontHead(f);
            break;
        case View::Back:
            backCoatDetails(f);
            backHead(f);
            break;
        case View::Straight:
            straightCoatDetails(f);
            straightHead(f);
            armAtSide(f, 19);  // the right arm, in front of the coat too
            break;
    }
    nearArm(f, hands);
    if (mirror)
        f.mirror();
    return f.render();
}

}  // namespace

void addCharacter(Outputs& out) {
    const QSize front35(35, 98), back37(37, 99), backDrink45(45, 99);
    addMasked(out, "picBodyUp", pose(View::Back, Hands::AtSides, back37, false));
    addMasked(out, "picBodyLeft", pose(View::Back, Hands::AtSides, back37, true));
    addMasked(out, "picBodyRight", pose(View::Front, Hands::AtSides, front35, false));
    addMasked(out, "picBodyDown", pose(View::Front, Hands::AtSides, front35, true));
    addMasked(out, "picBodyUpDrink", pose(View::Back, Hands::CanOut, backDrink45, false));
    addMasked(out, "picBodyLeftDrink", pose(View::Back, Hands::CanOut, backDrink45, true));
    addMasked(out, "picBodyDrinkRight", pose(View::Front, Hands::CanInFront, front35, false));
    addMasked(out, "picBodyDrinkDown", pose(View::Front, Hands::CanInFront, front35, true));
    out.push_back({"Picture2", onGround(pose(View::Straight, Hands::AtSides, front35, false), kWindowGrey)});
}

}  // namespace art
