#pragma once

#include <QImage>
#include <QJsonArray>

#include "Chat.h"
#include "Session.h"
#include "Surface.h"

namespace toval {

// The chat log as --state writes it: one object a line, the oldest first, with "At" (milliseconds on
// the headless clock), "Name" and "Text".
QJsonArray ChatLogJson(const Chat& chat);

// The stage's drawing area with the bubbles over it as the main window shows them `sinceLastLine`
// milliseconds after the last line was said (the plain stage before any line).
QImage StageWithBubbles(const Surface& stage, const Session& session, ChatClock sinceLastLine);

}  // namespace toval
