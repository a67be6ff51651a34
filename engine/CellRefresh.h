#pragma once

#include "Session.h"
#include "StageEdit.h"

namespace toval {

// The room on the stage brought to the grids of the session's texts in place, when only some cells'
// Map or Furniture codes changed and the character stands as `pose` has it: the changed cells take
// their codes in the room, their furniture is placed or cleared as the room build places it, and only
// the part of the stage their pictures reach is drawn again. The stage, the snapshot and the room are
// then those a build of the texts would give with the character kept as it stands.
//
// False, with nothing changed, where the room has to be built afresh: the grids have another size,
// the character would not stand on its cell (or the room shows more than one), floor changes in the
// first row or column or where the walls stand on the floor's own edges, the colour or the tile
// changed since the room was built, or a walk by mouse is under way. The caller has checked that the texts
// make a room "Run" builds.
bool RefreshChangedCells(Session& session, const CharacterPose& pose);

}  // namespace toval
