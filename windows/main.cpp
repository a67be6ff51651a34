#include <QApplication>

#include "CommandLine.h"
#include "HeadlessMain.h"
#include "Program.h"
#include "Version.h"

int main(int argc, char* argv[]) {
    using Request = toval::ProgramCommandLine::Request;
    // Read before any window exists, so that --help, --version and the headless mode need no display.
    switch (toval::ReadProgramCommandLine(toval::ArgumentsOf(argc, argv)).request) {
        case Request::Help:
            return toval::PrintAnswer(toval::ProgramHelp());
        case Request::Version:
            return toval::PrintAnswer(toval::VersionText());
        case Request::Headless:
            return toval::HeadlessMain(argc, argv);
        case Request::Windows:
            break;
    }
    QApplication app(argc, argv);
    // QApplication has taken Qt's own options away; anything else that is no option of ours is refused.
    if (const toval::ProgramCommandLine rest = toval::ReadProgramCommandLine(QApplication::arguments());
        !rest.error.isEmpty()) {
        return toval::RefuseCommandLine(rest.error, "toval-engine --help");
    }
    QApplication::setApplicationVersion(toval::VersionNumber());
    toval::Program program;
    program.frmSettings.show();
    return app.exec();
}
