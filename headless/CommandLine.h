#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

namespace toval {

// How the program ends when it stops at its command line or runs headless.
enum HeadlessExit : int {
    ExitBuilt = 0,            // the room was built (or --help, --version)
    ExitSettingsRefused = 1,  // "Run" found that the settings do not fit together
    ExitUsage = 2,            // a bad command line, a file that cannot be read or written
};

// The command line as Qt's parser takes it: the program's name, then the arguments.
QStringList ArgumentsOf(int argc, char* argv[]);

// A parser that knows the options of every mode (--help, --version) and also takes a long option
// written with one dash ("-map"), so that Qt's own options such as -reverse never read as a row of
// one-letter ones.
void AddCommonOptions(QCommandLineParser& parser);

// The text of --help: the usage line, then the description and the options as the parser lays them
// out, then the notes.
QString HelpText(const QCommandLineParser& parser, const QString& usage, const QString& notes);

// Why the parser refused the command line, on one line without the full stop Qt ends it with.
QString ReasonOf(const QCommandLineParser& parser);

// Prints an answer (--help, --version) on standard output; returns ExitBuilt.
int PrintAnswer(const QString& text);

// Prints why the command line is refused, on one line of standard error with the command that tells
// more; returns ExitUsage.
int RefuseCommandLine(const QString& reason, const char* helpCommand);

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
