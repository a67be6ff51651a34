#pragma once

#include <QJsonObject>

#include "Room.h"

namespace toval {

// The room state as one JSON object keyed by the state's own names: the grids as arrays of rows of
// one-character strings ("" for an empty cell), the per-cell tables as arrays from cell 1, the floor
// corners as three [x, y] pairs, the wall outline as five x and five y, Booleans as -1 and 0.
QJsonObject RoomStateJson(const Room& room);

}  // namespace toval
