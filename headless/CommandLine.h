#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

namespace toval {

// How the program ends when it stops at its command line or runs headless.
enum ExitStatus : int {
    ExitSuccess = 0,          // the room was built, or --help or --version answered
    ExitSettingsRefused = 1,  // "Run" found that the settings do not fit together
    ExitUsage = 2,            // a bad command line, a file that cannot be read or written
};

// The command line helpers of both programs, the windowed and the headless one.

// The command line as Qt's parser takes it: the program's name, then the arguments.
QStringList ArgumentsOf(int argc, char* argv[]);

// A parser that knows the options of every mode (--help, --version) and also takes a long option
// written with one dash ("-map"), so that Qt's own options such as -reverse never read as a row of
// one-letter ones.
void AddCommonOptions(QCommandLineParser& parser);

// The names of the options every mode knows, as the parser's isSet takes them.
inline const QString HelpOption = QStringLiteral("help");
inline const QString VersionOption = QStringLiteral("version");

// The text of --help: the usage line, then the description and the options as the parser lays them
// out, then the notes.
QString HelpText(const QCommandLineParser& parser, const QString& usage, const QString& notes);

// Why the parser refused the command line, on one line without the full stop Qt ends it with.
QString ReasonOf(const QCommandLineParser& parser);

// Prints an answer (--help, --version) on standard output; returns ExitSuccess.
int PrintAnswer(const QString& text);

// Prints why the command line is refused, on one line of standard error with the command that tells
// more; returns ExitUsage.
int RefuseCommandLine(const QString& reason, const char* helpCommand);

}  // namespace toval
