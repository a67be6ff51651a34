#include "StageEdit.h"

#include "BodySprites.h"
#include "CellRefresh.h"
#include "FurnitureOverlap.h"
#include "SettingsCheck.h"

namespace toval {

namespace {

// A room is on the stage and nothing is moving in it.
bool atRest(const Session& session) {
    const Room& room = session.room();
    return session.host().Stage() != nullptr && room.SettingsInvalid == False && room.TileX.size() > 0 &&
           room.IsWalking == False && room.IsDispatching == False && !session.IsMouseWalking();
}

// A room is built on the stage, and the session's texts make one "Run" builds.
bool buildsOnStage(const Session& session) {
    return session.host().Stage() != nullptr && session.room().TileX.size() > 0 &&
           !RefusesRun(CheckSettings(session.texts()));
}

// The room built afresh from the session's texts, as BuildOnStage builds it, the settings checked.
void buildAfresh(Session& session, const std::optional<CharacterPose>& pose);

// The texts with the character on `cell`, where the rules let it stand there.
SettingsTexts withCharacterOn(const SettingsTexts& texts, const std::optional<GridCell>& cell) {
    SettingsTexts moved = texts;
    if (cell) {
        ApplyEdit(moved, EditTool::Character, *cell);
    }
    return moved;
}

}  // namespace

std::optional<CharacterPose> PoseOf(const Room& room) {
    const std::optional<GridCell> cell = CharacterCell(room, room.CharGrid.rows());
    if (!cell || room.TileX.size() == 0) {
        return std::nullopt;
    }
    const int n = TileIndex(room, cell->row, cell->column);
    return CharacterPose{*cell,
                         room.Facing,
                         room.IsDrinking,
                         room.IsShiftedAtLeftEdge,
                         room.CharX - room.TileX.at(n),
                         room.CharY - room.TileY.at(n),
                         room.CharWidth,
                         room.CharHeight};
}

EditOutcome CheckOnStage(const Session& session, EditTool tool, GridCell cell) {
    for (const Misfit& misfit : CheckSettings(session.texts())) {
        if (misfit.refusesRun()) {
            return {EditOutcome::Kind::Refused, "\"Run\" refuses these settings. " + DescribeMisfit(misfit)};
        }
    }
    if (!atRest(session)) {
        return {EditOutcome::Kind::Refused, "No room is built on the stage, or the character is busy."};
    }
    // The rules hold for the character where it stands now, and for the cell the texts give it. Only
    // on the cell it stands on can the one it stands on refuse what the texts allow.
    const std::optional<CharacterPose> pose = PoseOf(session.room());
    if (pose && pose->cell == cell) {
        if (const EditOutcome checked = CheckEdit(withCharacterOn(session.texts(), pose->cell), tool, cell);
            checked.refused()) {
            return checked;
        }
    }
    return CheckEdit(session.texts(), tool, cell);
}

EditOutcome EditOnStage(Session& session, EditTool tool, GridCell cell) {
    if (const EditOutcome checked = CheckOnStage(session, tool, cell); checked.refused()) {
        return checked;
    }
    const std::optional<CharacterPose> pose = PoseOf(session.room());
    const EditOutcome outcome = ApplyEdit(session.texts(), tool, cell);
    if (outcome.changed()) {
        // The Character tool passes no pose, or the rebuild would move the character back to the
        // cell it was just taken from.
        RebuildOnStage(session, tool == EditTool::Character ? std::nullopt : pose);
    }
    return outcome;
}

void RebuildOnStage(Session& session, const std::optional<CharacterPose>& pose) {
    if (!buildsOnStage(session)) {
        return;
    }
    if (pose && RefreshChangedCells(session, *pose)) {
        return;
    }
    buildAfresh(session, pose);
}

void FollowGridTexts(Session& session, const SettingsTexts& from, const SettingsTexts& to) {
    const bool charactersKept = to.charText == from.charText;
    const bool gridsChanged = to.mapText != from.mapText || !charactersKept || to.furniText != from.furniText;
    const std::optional<CharacterPose> pose = charactersKept ? PoseOf(session.room()) : std::nullopt;
    session.texts() = to;
    if (gridsChanged) {
        RebuildOnStage(session, pose);
    }
}

void BuildOnStage(Session& session, const std::optional<CharacterPose>& pose) {
    if (buildsOnStage(session)) {
        buildAfresh(session, pose);
    }
}

namespace {

void buildAfresh(Session& session, const std::optional<CharacterPose>& pose) {
    Host& host = session.host();
    const std::string caption = host.Caption();
    session.BuildFrom(withCharacterOn(session.texts(), pose ? std::optional(pose->cell) : std::nullopt));
    Room& room = session.room();
    const std::optional<GridCell> placed = CharacterCell(room, room.CharGrid.rows());
    if (!pose || !placed || !(*placed == pose->cell)) {
        return;
    }
    // The title keeps the cell the character stands on.
    host.SetCaption(caption);
    // The build placed the character facing right, without a drink; it stands again as it stood.
    const int n = TileIndex(room, placed->row, placed->column);
    EraseCharacter(room, host);
    room.Facing = pose->Facing;
    room.IsDrinking = pose->IsDrinking;
    room.IsShiftedAtLeftEdge = pose->IsShiftedAtLeftEdge;
    room.CharX = room.TileX.at(n) + pose->offsetX;
    room.CharY = room.TileY.at(n) + pose->offsetY;
    room.CharWidth = pose->CharWidth;
    room.CharHeight = pose->CharHeight;
    DrawBody(room, host, room.Facing == FacingNone ? FacingRight : room.Facing);
    CoverWithFurnitureInFront(room, host, placed->column, placed->row);
    host.RefreshStage();
}

}  // namespace

}  // namespace toval
