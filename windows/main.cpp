#include <QApplication>

#include "HeadlessMain.h"
#include "QtHost.h"
#include "Room.h"
#include "SettingsWindow.h"

int main(int argc, char* argv[]) {
    if (toval::IsHeadless(argc, argv)) {
        return toval::HeadlessMain(argc, argv);  // before any window exists
    }
    QApplication app(argc, argv);
    toval::Room room;
    toval::QtHost host(room);
    toval::SettingsWindow frmSettings(room, host);
    frmSettings.show();
    return app.exec();
}
