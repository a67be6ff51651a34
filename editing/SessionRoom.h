#pragma once

#include "RoomHistory.h"
#include "Session.h"
#include "StageEdit.h"

namespace toval {

// The room of a session without windows, as its history changes it: the settings texts and the tile
// option. A step undone or redone that changes the grids rebuilds the room on the stage, the character
// kept where it stands unless the step moved it.
class SessionRoom : public RoomHolder {
public:
    explicit SessionRoom(Session& session) : session_(session) {}

    RoomSettings heldRoom() const override { return {session_.texts(), session_.tileOption()}; }
    void holdRoom(const RoomSettings& room, ChangeSource source) override;

    // An edit on the stage at a cell, recorded as a cell of the stroke under way.
    EditOutcome edit(RoomHistory& history, EditTool tool, GridCell cell);

private:
    Session& session_;
};

}  // namespace toval
