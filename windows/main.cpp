#include <QApplication>

#include "QtHost.h"
#include "Room.h"
#include "SettingsWindow.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    toval::Room room;
    toval::QtHost host(room);
    toval::SettingsWindow frmSettings(room, host);
    frmSettings.show();
    return app.exec();
}
