#include <QApplication>

#include "HeadlessMain.h"
#include "Program.h"

int main(int argc, char* argv[]) {
    if (toval::IsHeadless(argc, argv)) {
        return toval::HeadlessMain(argc, argv);  // before any window exists
    }
    QApplication app(argc, argv);
    toval::Program program;
    program.frmSettings.show();
    return app.exec();
}
