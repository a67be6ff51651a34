#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "Host.h"
#include "Room.h"

namespace toval {

// How a furniture cell in front of the character lies against it, which decides the columns of the
// furniture's picture that can cover the character's picture.
enum class OverlapCase { Right, Front, Left };

// A cell that may hold furniture standing in front of the character: its offset from the
// character's cell, and its case.
struct OverlapNeighbour {
    int rowOffset;
    int columnOffset;
    OverlapCase overlap;
};

// The nine cells examined, nearest rings last: right when the column offset is one more than the
// row offset, front when they are equal, left when the row offset is one more.
inline constexpr std::array<OverlapNeighbour, 9> OverlapNeighbours = {{
    {0, 1, OverlapCase::Right},
    {1, 1, OverlapCase::Front},
    {1, 0, OverlapCase::Left},
    {1, 2, OverlapCase::Right},
    {2, 2, OverlapCase::Front},
    {2, 1, OverlapCase::Left},
    {2, 3, OverlapCase::Right},
    {3, 3, OverlapCase::Front},
    {3, 2, OverlapCase::Left},
}};

// The title caption for the character's cell: "Y=" row " X=" column.
std::string PositionCaption(int row, int column);

// Writes the character's cell into the title label, then puts the opaque pixels of the furniture
// standing in front of the character back over it, one by one from the snapshot, letting window
// events run after every pixel, and refreshes the stage. Takes the COLUMN first. A neighbour outside
// the grid, or one whose test or restore fails, is passed over. Ends at once when the main window
// closes or a new room is built while it yields; does nothing without a main window.
void RepaintFurnitureOverlap(Room& room, Host& host, std::int16_t column, std::int16_t row);

// Puts the furniture standing in front of the character's cell back over the character's picture,
// point for point as the repaint does, but without writing the title or letting window events run:
// the room build covers the character so at the start. Takes the COLUMN first. Does nothing without a
// main window.
void CoverWithFurnitureInFront(const Room& room, Host& host, int column, int row);
// The same cover on any stage surface from its snapshot, both holding the same part of the picture.
void CoverWithFurnitureInFrontOn(const Room& room, const SpriteSet& sprites, Surface& stage,
                                 const Surface& snapshot, int column, int row);

// Restores the furniture pixels of one neighbour (row + rowOffset, column + columnOffset) that lie
// over the character's picture, in the first case of right, front and left that is true: from the
// furniture's top row down to the bottom of the character's surface. Throws RangeError or
// OverflowError when a cell or table element it needs is outside its bounds.
void RestoreFurniturePixels(Room& room, Host& host, int column, int row, int rowOffset, int columnOffset,
                            const Boolean& right, const Boolean& front, const Boolean& left);

// The sprite of a Furniture code: "I" the item box, "D" the drink machine, with its surface width
// and height and its mask. Any other code leaves the arguments as they were.
void GetFurnitureSprite(const SpriteSet& sprites, std::u16string_view code, std::int16_t& width,
                        std::int16_t& height, const Surface*& sprite, const Surface*& mask);

}  // namespace toval
