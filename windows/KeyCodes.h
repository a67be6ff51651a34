#pragma once

#include <Qt>

namespace toval {

// The code the stage's key handlers record for a key: the virtual-key code that the room's keys were
// laid out for (13 Enter, 16 Shift, 37 Left, 38 Up, 39 Right, 40 Down, letters and digits their
// upper-case character). Both Enter keys give 13; keys of the number pad give their own codes (an
// arrow of the number pad is still the arrow). A key without such a code gives 0, which no action
// takes.
int VirtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);

}  // namespace toval
