#pragma once

#include "Surface.h"

namespace toval {

// The sprite window: every picture the room is drawn from, each sprite with its mask. In a sprite
// black is transparent; in a mask black is opaque and white transparent.
struct SpriteSet {
    Surface picTile1;  // the floor tile in use; a tile choice replaces it
    Surface PicTile1Mask;
    Surface picItemBox;
    Surface picItemBoxMask;
    Surface picMountinDew;
    Surface picMountinDewMask;
    Surface picBodyUp;
    Surface picBodyUpMask;
    Surface picBodyLeft;
    Surface picBodyLeftMask;
    Surface picBodyRight;
    Surface picBodyRightMask;
    Surface picBodyDown;
    Surface picBodyDownMask;
    Surface picBodyUpDrink;
    Surface picBodyUpDrinkMask;
    Surface picBodyLeftDrink;
    Surface picBodyLeftDrinkMask;
    Surface picBodyDrinkRight;
    Surface picBodyDrinkRightMask;
    Surface picBodyDrinkDown;
    Surface picBodyDrinkDownMask;
};

}  // namespace toval
