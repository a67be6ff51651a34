/*
 * Turns each event into the matching call on the session, in list order, so an event meets the
 * state the one before it left behind.
 */
#include "SessionEvents.h"

namespace toval {

void PlayEvent(Session& session, const SessionEvent& event) {
    switch (event.kind) {
        case SessionEvent::Kind::KeyPress:
            session.PressKey(event.code);
            break;
        case SessionEvent::Kind::KeyRelease:
            session.ReleaseKey();
            break;
        case SessionEvent::Kind::Click:
            session.Click(event.x, event.y);
            // StepMouseWalk also returns false while an action is under way, so a click played
            // inside one leaves its moves waiting instead of holding the loop here.
            while (session.StepMouseWalk()) {
            }
            break;
        case SessionEvent::Kind::Run:
            session.PressRun();
            break;
        case SessionEvent::Kind::Close:
            session.CloseMainWindow();
            break;
        case SessionEvent::Kind::Say:
            session.Say(event.text, event.at);
            break;
    }
}

void PlayEvents(Session& session, const std::vector<SessionEvent>& events) {
    for (const SessionEvent& event : events) {
        PlayEvent(session, event);
    }
}

}  // namespace toval
