/*
 * Turns an argument list into a request, the file names and an error text, and builds the help
 * text that goes with it. Reading and help each fill a fresh parser through the same function, so
 * an option added there is both accepted and described, unless it is hidden. Reading depends only
 * on the list it is handed, so it can run before an application exists and again on the arguments
 * left afterwards.
 */
#include "ProgramCommandLine.h"

#include <QCommandLineParser>

#include "CommandLine.h"

namespace toval {

namespace {

const QString HeadlessOption = QStringLiteral("headless");

// Qt's own options, which the windowed program's application takes away: known to the parser, so
// that the command line is read whole before any window (and any display) exists, and left out of
// --help, which names them in a line of its own.
struct QtOption {
    const char* name;
    bool takesValue;
};
constexpr QtOption QtOptions[] = {
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"geometry", true},
    {"qwindowtitle", true},
    {"title", true},
    {"qwindowicon", true},
    {"icon", true},
    {"session", true},
    {"display", true},
    {"name", true},
    {"style", true},
    {"stylesheet", true},
    {"qmljsdebugger", true},
    {"reverse", false},
    {"widgetcount", false},
    {"nograb", false},
    {"dograb", false},
    {"sync", false},
    {"testability", false},
};

// The windowed program's parser: the options common to every mode, Qt's own and --headless.
void addProgramOptions(QCommandLineParser& parser) {
    AddCommonOptions(parser);
    for (const QtOption& qtOption : QtOptions) {
        QCommandLineOption option(QString::fromLatin1(qtOption.name), QString());
        // A value name is what makes the parser expect a value: without it, the second word of
        // "--platform offscreen" would be counted as a file.
        if (qtOption.takesValue) {
            option.setValueName(QStringLiteral("VALUE"));
        }
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    parser.setApplicationDescription(QStringLiteral(
        "An isometric room you type in and walk through. The settings window holds the room as three\n"
        "text grids, a wallpaper colour and a floor tile; \"Run\" draws the room in the main window, where\n"
        "the arrow keys walk the character and Enter in front of a drink machine gives it a drink."));
    parser.addOption(QCommandLineOption(
        HeadlessOption, QStringLiteral("Builds a room without a display, exactly as \"Run\" does, and writes "
                                       "the stage as a PNG picture and the room state as JSON. "
                                       "\"toval-engine --headless --help\" lists its options.")));
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("A room file (.tovalroom) to open in the settings window."),
                                 QStringLiteral("[FILE]"));
}

}  // namespace

ProgramCommandLine ReadProgramCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    addProgramOptions(parser);
    ProgramCommandLine commandLine;
    // Unlike process(), parse() only reports a failure and does not end the program. The options
    // it recognised stay set, so a request is still chosen from a refused line.
    if (!parser.parse(arguments))
        commandLine.error = ReasonOf(parser);
    // Headless is tested first, so "--headless --help" becomes a headless request and the help
    // printed is that mode's own.
    if (parser.isSet(HeadlessOption))
        commandLine.request = ProgramCommandLine::Request::Headless;
    else if (parser.isSet(HelpOption))
        commandLine.request = ProgramCommandLine::Request::Help;
    else if (parser.isSet(VersionOption))
        commandLine.request = ProgramCommandLine::Request::Version;
    commandLine.files = parser.positionalArguments();
    // A parser error is kept in preference to this one. Two files give "one room file at most, not
    // 2".
    if (commandLine.error.isEmpty() && commandLine.files.size() > 1)
        commandLine.error = QStringLiteral("one room file at most, not %1").arg(commandLine.files.size());
    return commandLine;
}

QString ProgramHelp() {
    QCommandLineParser parser;
    addProgramOptions(parser);
    return HelpText(
        parser, QStringLiteral("toval-engine [options] [FILE]"),
        QStringLiteral("Qt's own options (-platform NAME, -style NAME, -reverse, ...) are taken too.\n"));
}

}  // namespace toval
