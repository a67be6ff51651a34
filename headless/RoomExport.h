#pragma once

#include <optional>
#include <string>

#include "GridCell.h"
#include "Room.h"
#include "SpriteSet.h"

namespace toval {

// Writes the part `picture` of the room picture, as the stage would show it, to a PNG file: drawn in
// strips of rows and written row by row, so memory follows a strip and not the room. False, with the
// reason, when the picture has a side over 65,535 pixels or the file cannot be written; the file is
// then not touched. The floor is laid with `floorTile`, the tile the room's build laid.
bool ExportRoomPicture(const std::string& path, const Room& room, const SpriteSet& sprites,
                       const Surface& floorTile, Area picture, std::optional<GridCell> character,
                       std::string& reason);

}  // namespace toval
