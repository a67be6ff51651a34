#include "SessionRoom.h"

namespace toval {

void SessionRoom::holdRoom(const RoomSettings& room, ChangeSource /*source*/) {
    const SettingsTexts& before = session_.texts();
    const bool charactersKept = room.texts.charText == before.charText;
    const bool gridsChanged =
        room.texts.mapText != before.mapText || !charactersKept || room.texts.furniText != before.furniText;
    const std::optional<CharacterPose> pose = charactersKept ? PoseOf(session_.room()) : std::nullopt;
    session_.texts() = room.texts;
    session_.ChooseTile(room.tileOption);
    if (gridsChanged) {
        RebuildOnStage(session_, pose);
    }
}

EditOutcome SessionRoom::edit(RoomHistory& history, EditTool tool, GridCell cell) {
    const RoomSettings before = heldRoom();
    const EditOutcome outcome = EditOnStage(session_, tool, cell);
    if (outcome.changed()) {
        history.recordStroke(tool, before, heldRoom());
    }
    return outcome;
}

}  // namespace toval
