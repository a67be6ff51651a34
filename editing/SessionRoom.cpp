/*
 * Puts room settings into the session, and runs stage edits, recording in the history only those
 * that changed something.
 */
#include "SessionRoom.h"

namespace toval {

void SessionRoom::holdRoom(const RoomSettings& room, ChangeSource /*source*/) {
    session_.ChooseTile(room.tileOption);
    FollowGridTexts(session_, session_.texts(), room.texts);
}

EditOutcome SessionRoom::edit(RoomHistory& history, EditTool tool, GridCell cell) {
    // Read before the edit, since heldRoom afterwards gives the session's edited state.
    const RoomSettings before = heldRoom();
    const EditOutcome outcome = EditOnStage(session_, tool, cell);
    if (outcome.changed()) {
        history.recordStroke(tool, before, heldRoom());
    }
    return outcome;
}

}  // namespace toval
