#pragma once

#include <QColor>
#include <QString>

#include "SettingsCheck.h"

namespace toval {

// What a code of a grid box means, told by its colour.
enum class CodeMeaning { Floor, NoFloor, Character, Empty, Free, ItemBox, DrinkMachine, Blocked };

// The meaning of a code in a grid: in the Map "O" is floor and every other code none; in the Char
// grid "O" is the character; in the Furniture grid "0" is free, "I" an item box, "D" a drink machine,
// every other code a cell that cannot be entered.
CodeMeaning MeaningOf(GridName grid, QChar code);

// The colour of the codes of a meaning, dark enough to read on the box's white (at least 6.4 : 1) and
// on a marked line (at least 4.2 : 1).
QColor MeaningColor(CodeMeaning meaning);

// The legend of the colours, as rich text: each code in its colour, then what it means.
QString GridLegend();

}  // namespace toval
