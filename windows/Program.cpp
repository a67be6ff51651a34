/*
 * Gives the host its session once both members have been built.
 */
#include "Program.h"

namespace toval {

Program::Program() : frmSettings(session, host) {
    host.setSession(session);
}

}  // namespace toval
