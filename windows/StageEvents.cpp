#include "StageEvents.h"

#include <string>

namespace toval {

void StageKeyDown(std::string& KeyBuffer, int KeyCode) {
    KeyBuffer += std::to_string(KeyCode) + ";";
}

// INTERIM until the key dispatch lands on main: the buffer is only emptied.
void StageKeyUp(Room& /*room*/, Host& /*host*/, std::string& KeyBuffer) {
    KeyBuffer.clear();
}

void MainWindowUnload(Room& room) {
    room.IsWalking = False;
}

}  // namespace toval
