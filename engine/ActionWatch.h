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
    ActionWatch(const Room& room, Host& host) : room_(room), host_(host), buildCount_(room.BuildCount) {
        Intact();
    }

    // The main window is loaded and the room is the one the action started in.
    bool Intact() {
        stage_ = host_.Stage();
        snapshot_ = host_.Snapshot();
        intact_ = stage_ != nullptr && snapshot_ != nullptr && room_.BuildCount == buildCount_;
        return intact_;
    }

    // Lets the pending window events run once, then tells whether the action may go on. A yield that
    // ran nothing changed nothing, so the last check's answer stands (most yields of a walk run
    // nothing); after a call that yields through a watch of its own, check again with Intact().
    bool YieldIntact() { return host_.Yield() ? Intact() : intact_; }

    // The main window's stage and snapshot as the last check found them; only valid after it answered
    // true. A pixel loop reads them here rather than asking the host again at every point.
    Surface& stage() const { return *stage_; }
    Surface& snapshot() const { return *snapshot_; }

private:
    const Room& room_;
    Host& host_;
    std::uint32_t buildCount_;
    Surface* stage_ = nullptr;
    Surface* snapshot_ = nullptr;
    bool intact_ = false;
};

}  // namespace toval
