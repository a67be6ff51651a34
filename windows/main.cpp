#include <QApplication>

#include "HeadlessMain.h"
#include "QtHost.h"
#include "Room.h"
#include "SettingsWindow.h"
#include "X11AutoRepeat.h"

int main(int argc, char* argv[]) {
    if (toval::IsHeadless(argc, argv)) {
        return toval::HeadlessMain(argc, argv);  // before any window exists
    }
    QApplication app(argc, argv);
    // A held arrow walks once: on X11 the server is asked to send a held key's repeats as presses.
    toval::SetDetectableAutoRepeat(true);
    toval::Room room;
    toval::QtHost host(room);
    toval::SettingsWindow frmSettings(room, host);
    frmSettings.show();
    return app.exec();
}
