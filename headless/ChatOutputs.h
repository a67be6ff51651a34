#pragma once

#include <QImage>
#include <QJsonArray>
#include <QPoint>

#include <optional>

#include "Chat.h"

namespace toval {

// The chat log as --state writes it: one object a line, the oldest first, with "At" (milliseconds on
// the headless clock), "Name" and "Text".
QJsonArray ChatLogJson(const Chat& chat);

// The picture of the view with the bubbles of `chat` over it as the main window shows them
// `sinceLastLine` milliseconds after the last line was said, over a head at `head` of the view (the
// view as it is before any line, or without a head).
QImage ViewWithBubbles(QImage view, const Chat& chat, std::optional<QPoint> head, ChatClock sinceLastLine);

}  // namespace toval
