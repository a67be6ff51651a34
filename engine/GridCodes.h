#pragma once

namespace toval {

// The codes of the three grids. A cell holding any other code is none of these.
namespace GridCode {
inline constexpr char16_t Floor = u'O';         // Map: a floor tile
inline constexpr char16_t Character = u'O';     // Char: the character stands here
inline constexpr char16_t Left = u'X';          // Char: what a walk leaves on the cell it leaves
inline constexpr char16_t FreeFloor = u'0';     // Furniture: nothing stands here
inline constexpr char16_t ItemBox = u'I';       // Furniture: an item box
inline constexpr char16_t DrinkMachine = u'D';  // Furniture: a drink machine
}  // namespace GridCode

}  // namespace toval
