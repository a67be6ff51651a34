// Colours that more than one drawing shares: the yellow floor tile's and the drink machine's, which
// the room and the program's icon both show.
#pragma once

#include "Paint.h"

namespace art {

inline const QRgb kYellowFace = rgb(176, 176, 0);
inline const QRgb kYellowRim = rgb(222, 222, 56);

inline const QRgb kLime = rgb(150, 214, 38);
inline const QRgb kLimeLight = rgb(196, 240, 96);
inline const QRgb kGreen = rgb(70, 144, 22);
inline const QRgb kGreenDark = rgb(30, 92, 14);
inline const QRgb kMachineTop = rgb(250, 250, 250);
inline const QRgb kSideWhite = rgb(228, 228, 228);
inline const QRgb kFrontGrey = rgb(176, 176, 176);
inline const QRgb kFrontPlinth = rgb(20, 60, 10);
inline const QRgb kDoorFrame = rgb(52, 52, 56);
inline const QRgb kDoorGlass = rgb(24, 40, 48);
inline const QRgb kShelf = rgb(96, 110, 116);
inline const QRgb kBottleGlass = rgb(52, 176, 70);
inline const QRgb kBottleShine = rgb(150, 236, 150);
inline const QRgb kBottleShade = rgb(22, 104, 40);
inline const QRgb kBottleCap = rgb(230, 230, 230);
inline const QRgb kPanel = rgb(120, 120, 124);
inline const QRgb kPanelFace = rgb(150, 150, 154);
inline const QRgb kButtonRed = rgb(220, 40, 30);
inline const QRgb kButtonYellow = rgb(240, 210, 40);
inline const QRgb kOutlet = rgb(20, 40, 10);

}  // namespace art
