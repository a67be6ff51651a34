#pragma once

#include <array>
#include <optional>

#include "Host.h"
#include "Room.h"
#include "SpriteSet.h"

namespace toval {

// One direction's row of the body sprite table: the plain and the drinking sprite, each with its mask.
struct BodySpriteRow {
    Surface SpriteSet::*plain;
    Surface SpriteSet::*plainMask;
    Surface SpriteSet::*drinking;
    Surface SpriteSet::*drinkingMask;
};

// The body sprites by direction: row d - 1 for d = 1 up, 2 down, 3 left, 4 right. The names keep
// their irregular word order (picBodyDrinkDown, but picBodyUpDrink).
inline constexpr std::array<BodySpriteRow, 4> BodySpriteTable = {{
    {&SpriteSet::picBodyUp, &SpriteSet::picBodyUpMask, &SpriteSet::picBodyUpDrink,
     &SpriteSet::picBodyUpDrinkMask},
    {&SpriteSet::picBodyDown, &SpriteSet::picBodyDownMask, &SpriteSet::picBodyDrinkDown,
     &SpriteSet::picBodyDrinkDownMask},
    {&SpriteSet::picBodyLeft, &SpriteSet::picBodyLeftMask, &SpriteSet::picBodyLeftDrink,
     &SpriteSet::picBodyLeftDrinkMask},
    {&SpriteSet::picBodyRight, &SpriteSet::picBodyRightMask, &SpriteSet::picBodyDrinkRight,
     &SpriteSet::picBodyDrinkRightMask},
}};

// A body sprite chosen from the table, with its mask.
struct BodySprite {
    const Surface& sprite;
    const Surface& mask;
};

// The body of direction d (1 to 4), plain or drinking; nothing for any other direction.
std::optional<BodySprite> SelectBodySprite(const SpriteSet& sprites, int direction, bool drinking);

// The plain body of direction d (1 to 4); its height places the first frame of a walk.
const Surface& PlainBodySprite(const SpriteSet& sprites, int direction);

// Records the size of the body that Facing and IsDrinking select in CharWidth and CharHeight. Any
// Facing other than 1 to 3 (0 included, before the character is placed) selects the right-facing
// body. Draws nothing.
void SetBodyMetrics(Room& room, Host& host);

// Puts the room back where the character stands: copies the rectangle CharX, CharY, CharWidth,
// CharHeight from the snapshot PicRealBck to the stage. Nothing happens without a main window.
void EraseCharacter(const Room& room, Host& host);

// Draws the body of direction d at CharX, CharY through its mask, the drinking body while IsDrinking
// is true. Changes no state; a direction outside 1 to 4 draws nothing, and so does a closed window.
void DrawBody(const Room& room, Host& host, int direction);

}  // namespace toval
