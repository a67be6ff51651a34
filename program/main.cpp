#include <QApplication>
#include <QDir>
#include <QIcon>

#include "CommandLine.h"
#include "HeadlessMain.h"
#include "Program.h"
#include "ProgramCommandLine.h"
#include "RoomDocument.h"
#include "Version.h"
#include "X11AutoRepeat.h"

int main(int argc, char* argv[]) {
    using Request = toval::ProgramCommandLine::Request;
    // Read before any window exists, so that --help, --version and the headless mode need no display.
    const toval::ProgramCommandLine commandLine =
        toval::ReadProgramCommandLine(toval::ArgumentsOf(argc, argv));
    switch (commandLine.request) {
        case Request::Help:
            return toval::PrintAnswer(toval::ProgramHelp());
        case Request::Version:
            return toval::PrintAnswer(toval::VersionText());
        case Request::Headless:
            return toval::HeadlessMain(argc, argv);
        case Request::Windows:
            break;
    }
    // Refused before the application exists: without a display it would end the program first.
    if (!commandLine.error.isEmpty()) {
        return toval::RefuseCommandLine(commandLine.error, "toval-engine --help");
    }
    QApplication app(argc, argv);
    // QApplication has taken Qt's own options away; anything else that is no option of ours is refused.
    const toval::ProgramCommandLine rest = toval::ReadProgramCommandLine(QApplication::arguments());
    if (!rest.error.isEmpty()) {
        return toval::RefuseCommandLine(rest.error, "toval-engine --help");
    }
    QApplication::setApplicationVersion(toval::VersionNumber());
    // The desktop matches the windows to the installed desktop entry, and shows the program's icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(TOVAL_APP_ID));
    QIcon icon;
    for (const QFileInfo& picture : QDir(QStringLiteral(":/icons")).entryInfoList())
        icon.addFile(picture.filePath());
    QApplication::setWindowIcon(icon);
    // A held arrow walks once: on X11 the server is asked to send a held key's repeats as presses.
    toval::SetDetectableAutoRepeat(true);
    // Where the recent rooms and the windows' places are kept.
    QApplication::setOrganizationName(QStringLiteral("Toval"));
    QApplication::setApplicationName(QStringLiteral("toval-engine"));
    toval::Program program;
    program.frmSettings.show();
    if (!rest.files.isEmpty()) {
        program.frmSettings.document().open(rest.files.first());
    }
    return app.exec();
}
