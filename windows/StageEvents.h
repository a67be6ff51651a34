#pragma once

#include <string>

#include "Host.h"
#include "Room.h"

namespace toval {

// What the main window's events ask of the engine, one call each.

// A key went down on the stage: its code joins the key buffer.
void StageKeyDown(std::string& KeyBuffer, int KeyCode);
// A key came up on the stage: the buffer is dispatched and emptied.
void StageKeyUp(Room& room, Host& host, std::string& KeyBuffer);
// The main window unloads: a walk under way lets go of the keyboard.
void MainWindowUnload(Room& room);

}  // namespace toval
