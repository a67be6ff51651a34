#pragma once

#include <cstdint>

#include "Room.h"

namespace toval {

// The virtual-key codes that drive the room.
namespace KeyCode {
inline constexpr int Enter = 13;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
// The keys of the stage's edit mode: E switches walking and editing, 1 to 6 choose a tool.
inline constexpr int Digit1 = 49;
inline constexpr int E = 69;
}  // namespace KeyCode

// The facing an arrow key gives: Up up, Down down, Left left, Right right; FacingNone for any other
// code. A chord's second key turns the character this way.
constexpr std::int32_t FacingOfKey(int code) {
    switch (code) {
        case KeyCode::Down:
            return FacingDown;
        case KeyCode::Right:
            return FacingRight;
        case KeyCode::Left:
            return FacingLeft;
        case KeyCode::Up:
            return FacingUp;
        default:
            return FacingNone;
    }
}

}  // namespace toval
