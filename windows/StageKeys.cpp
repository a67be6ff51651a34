/*
 * Passes a key release to the session, then flushes events only if it returns true.
 */
#include "StageKeys.h"

namespace toval {

void ReleaseStageKey(Session& session, EventPump& pump, QObject& stage) {
    if (session.ReleaseKey()) {
        pump.FlushAfterAction(stage);
    }
}

}  // namespace toval
