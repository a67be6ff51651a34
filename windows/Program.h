#pragma once

#include "QtHost.h"
#include "Session.h"
#include "SettingsWindow.h"

namespace toval {

// The program with its windows, as main() starts it: the windows' host, the one session every window
// sends its events to, and the settings window (not yet shown). The main window comes with the first
// "Run".
class Program {
public:
    Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    QtHost host;
    Session session{host};
    SettingsWindow frmSettings;
};

}  // namespace toval
