#include "RoomBuild.h"

namespace toval {

// The drawing steps arrive with the floor, wall and furniture code; until then a build only shows
// the window it will draw in.
void BuildRoom(Room& /*room*/, Host& host) {
    host.HideMainWindow();
    host.ShowMainWindow();
}

}  // namespace toval
