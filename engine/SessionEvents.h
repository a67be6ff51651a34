#pragma once

#include <string>
#include <vector>

#include "Session.h"

namespace toval {

// One event of the windows as a script or an input plays it on a session: a key going down on the
// stage (its virtual-key code), a key coming up, a left click at a point of the stage's drawing area,
// a new press of "Run" with the texts the session holds, the main window's close, or a line said in
// the chat line at a moment of the chat's clock.
struct SessionEvent {
    enum class Kind { KeyPress, KeyRelease, Click, Run, Close, Say };
    Kind kind;
    int code = 0;  // a key press's code
    int x = 0;     // a click's point
    int y = 0;
    std::u16string text{};  // a line said
    ChatClock at = 0;       // when it is said
    friend bool operator==(const SessionEvent&, const SessionEvent&) = default;
};

// Plays one event. A click plays the whole walk by mouse it starts before it returns, where the
// windows would play one move at every tick of their timer.
void PlayEvent(Session& session, const SessionEvent& event);

// Plays the events in order.
void PlayEvents(Session& session, const std::vector<SessionEvent>& events);

}  // namespace toval
