#pragma once

#include "Host.h"
#include "Room.h"

namespace toval {

// Draws the loaded room on the stage (floor, walls, furniture, the character), takes the room
// snapshot, and shows the main window.
void BuildRoom(Room& room, Host& host);

}  // namespace toval
