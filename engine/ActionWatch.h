#pragma once

#include <cstdint>

#include "Host.h"
#include "Room.h"

namespace toval {

// An action that lets window events run (a walk's frame loop, the overlap repaint) can come back
// from a yield to a different world: the main window was closed, so there is no stage to draw on,
// or "Run" built a new room, so the character, the cell tables and the snapshot it was working with
// are gone. The action asks its watch after every yield and ends at once when the room is no longer
// the one it started in.
class ActionWatch {
public:
    ActionWatch(const Room& room, Host& host) : room_(room), host_(host), buildCount_(room.BuildCount) {}

    // The main window is loaded and the room is the one the action started in.
    bool Intact() const {
        return host_.Stage() != nullptr && host_.Snapshot() != nullptr && room_.BuildCount == buildCount_;
    }

    // Lets the pending window events run once, then tells whether the action may go on.
    bool YieldIntact() const {
        host_.Yield();
        return Intact();
    }

private:
    const Room& room_;
    Host& host_;
    std::uint32_t buildCount_;
};

// Shows the stage's bitmap, when there is a main window to show it in.
inline void RefreshIfLoaded(Host& host) {
    if (host.Stage() != nullptr) {
        host.RefreshStage();
    }
}

}  // namespace toval
