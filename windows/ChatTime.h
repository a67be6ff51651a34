#pragma once

#include <QDateTime>

#include <functional>

#include "Chat.h"

namespace toval {

// The chat's clock in the windows: milliseconds of a steady clock since the program's first reading,
// so a change of the system's time neither stretches nor cuts a bubble.
ChatClock ChatNow();
// The time of day a reading of ChatNow() stands for, for the chat log.
QDateTime ChatTimeOf(ChatClock at);
// A clock of the caller's in place of the steady one (a test's), or the steady one again with nullptr.
void SetChatClock(std::function<ChatClock()> clock);

}  // namespace toval
