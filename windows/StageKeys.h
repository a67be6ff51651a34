#pragma once

#include "EventPump.h"
#include "Session.h"

class QObject;

namespace toval {

// The stage's KeyUp: the session dispatches the key buffer and, when this release started the
// dispatch (it is not a release that arrived inside another action), the events that arrived during
// the action run with the stage's keys dropped. The main window's stage calls this on every release.
void ReleaseStageKey(Session& session, EventPump& pump, QObject& stage);

}  // namespace toval
