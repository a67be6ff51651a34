#include <QApplication>
#include <QWidget>

#include "HeadlessMain.h"

int main(int argc, char* argv[]) {
    if (toval::IsHeadless(argc, argv)) {
        return toval::HeadlessMain(argc, argv);  // before any window exists
    }
    QApplication app(argc, argv);
    QWidget frmSettings;
    frmSettings.setWindowTitle("Toval Engine [Settings]");
    frmSettings.setFixedSize(440, 387);
    frmSettings.show();
    return app.exec();
}
