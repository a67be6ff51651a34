#pragma once

#include <string>

#include "Host.h"
#include "Room.h"

namespace toval {

// Enter: looks at the cell the character faces and, when a drink machine stands there, starts
// drinking. Whatever stands there, it then sets the body metrics, repaints the furniture in front of
// the character (which rewrites the position caption) and refreshes the stage. A cell in front that
// lies outside the grid is not looked at. In a room without a character nothing happens at all.
void UseFacingObject(Room& room, Host& host);

// Switches the character to the drinking body of its facing, once per room: a code other than "D",
// or a character already drinking, changes nothing. Facing left, the wider drinking body is drawn 8
// pixels further left. CharWidth and CharHeight are left to the caller's SetBodyMetrics.
void StartDrinking(Room& room, Host& host, const std::u16string& code);

}  // namespace toval
