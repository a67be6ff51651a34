#pragma once

#include <optional>

#include "GridCell.h"
#include "RoomEdit.h"
#include "Session.h"

namespace toval {

// The character as it stands in the room on the stage: its cell, its facing, its drink, and where its
// body is drawn against the tile of its cell.
struct CharacterPose {
    GridCell cell;
    std::int32_t Facing = FacingNone;
    Boolean IsDrinking = False;
    Boolean IsShiftedAtLeftEdge = False;
    std::int32_t offsetX = 0;  // CharX - TileX of the cell
    std::int32_t offsetY = 0;
    std::int32_t CharWidth = 0;
    std::int32_t CharHeight = 0;
};

// The pose of the character of the room last built, or nothing without a built room or a character.
std::optional<CharacterPose> PoseOf(const Room& room);

// An edit on the stage: the tool applied to the cell of the session's grid texts, by the rules of
// CheckEdit, where the character is the one that stands in the room now (its cell is not always the
// one the texts give it: it may have walked). An applied edit rebuilds the room from the new texts,
// the character kept where it stands, facing its way with its drink, unless the edit moved it. Refused
// while the settings do not make a room "Run" builds, the colour included, and while no room is built
// or an action is under way (the caller then waits until it has ended).
EditOutcome EditOnStage(Session& session, EditTool tool, GridCell cell);
// What EditOnStage would do, without doing it: the refusal with its reason, a change, or nothing to
// change.
EditOutcome CheckOnStage(const Session& session, EditTool tool, GridCell cell);

// The session's texts changed by other means (an undo, a redo): the room rebuilt from them, the
// character kept as `pose` had it unless `pose` is empty. Nothing while no room is built or the
// settings do not make one. Where only some cells' Map or Furniture codes changed, those cells alone
// change and only the part of the stage they reach is drawn again (RefreshChangedCells): the same
// room, stage and snapshot as a build afresh.
void RebuildOnStage(Session& session, const std::optional<CharacterPose>& pose);

// An undo or a redo takes the grids from the texts `from` to the texts `to`: the session takes `to`
// and the stage follows, the character kept where it stands unless the step changed the Char grid,
// when it goes where the grid puts it. Nothing is built again when no grid changed.
void FollowGridTexts(Session& session, const SettingsTexts& from, const SettingsTexts& to);

// The room built afresh from the session's texts, the character kept as `pose` had it unless `pose`
// is empty, and the title as it was while the character keeps its cell: what RebuildOnStage does
// where the cells cannot change in place.
void BuildOnStage(Session& session, const std::optional<CharacterPose>& pose);

}  // namespace toval
