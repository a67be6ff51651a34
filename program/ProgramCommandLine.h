#pragma once

#include <QString>
#include <QStringList>

namespace toval {

// What the windowed program's command line asks for. It is read before any window exists, so that
// --help, --version and the headless mode need no display.
struct ProgramCommandLine {
    enum class Request { Windows, Headless, Help, Version };
    Request request = Request::Windows;
    QStringList files;  // the arguments that are no option (a file to open)
    QString error;      // why the command line is refused; empty when it is not
};

// Reads the program's name and arguments. Before the application exists Qt's own options (-platform,
// -style, ...) are still among them, so `error` counts only once QApplication has taken those away;
// the request holds either way, and "--headless" anywhere asks for the headless mode.
ProgramCommandLine ReadProgramCommandLine(const QStringList& arguments);

// The text of the windowed program's --help.
QString ProgramHelp();

}  // namespace toval
