#include <gtest/gtest.h>

#include <QStringList>

#include "CommandLine.h"
#include "ProgramCommandLine.h"

namespace toval {
namespace {

using Request = ProgramCommandLine::Request;

struct ProgramLine {
    QStringList arguments;  // after the program's name
    Request request;
    const char* error;  // read before the application exists, Qt's own options still in the line
};

// The windowed program reads its command line before any window exists, while Qt's own options are
// still there: they must neither ask for help or the version nor hide a request of ours, and are no
// unknown options; any other is refused then, before a display is looked for.
TEST(ProgramCommandLine, AsksForWhatTheLineSays) {
    const ProgramLine cases[] = {
        {{}, Request::Windows, ""},
        {{"--help"}, Request::Help, ""},
        {{"-h"}, Request::Help, ""},
        {{"--version"}, Request::Version, ""},
        {{"-v"}, Request::Version, ""},
        {{"--headless"}, Request::Headless, ""},
        {{"--help", "--headless"}, Request::Headless, ""},  // the headless mode has its own help
        {{"--version", "--headless", "--bogus"}, Request::Headless, "Unknown option 'bogus'"},
        {{"-platform", "offscreen", "--version"}, Request::Version, ""},
        {{"-reverse"}, Request::Windows, ""},                 // not -r -e -v ...
        {{"-stylesheet", "dark.qss"}, Request::Windows, ""},  // not -h
        {{"-style=fusion", "--platform", "xcb", "-qwindowtitle", "T", "room.tovalroom"},
         Request::Windows,
         ""},
        {{"-platform", "offscreen", "--bogus"}, Request::Windows, "Unknown option 'bogus'"},
        {{"--bogus"}, Request::Windows, "Unknown option 'bogus'"},
        {{"--map", "m.txt"}, Request::Windows, "Unknown option 'map'"},  // the headless mode's
        {{"room.tovalroom"}, Request::Windows, ""},
        {{"a.tovalroom", "b.tovalroom"}, Request::Windows, "one room file at most, not 2"},
    };
    for (const ProgramLine& c : cases) {
        const ProgramCommandLine commandLine =
            ReadProgramCommandLine(QStringList{"toval-engine"} + c.arguments);
        EXPECT_EQ(commandLine.request, c.request) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(commandLine.error.toStdString(), c.error) << c.arguments.join(' ').toStdString();
    }
    EXPECT_EQ(ReadProgramCommandLine({"toval-engine", "room.tovalroom"}).files,
              QStringList{"room.tovalroom"});
}

TEST(ProgramCommandLine, HelpDescribesTheWindowsAndTheHeadlessMode) {
    const QString help = ProgramHelp();
    EXPECT_TRUE(help.startsWith("Usage: toval-engine [options] [FILE]\n")) << help.toStdString();
    for (const char* text :
         {"--help", "--version", "--headless", "toval-engine --headless --help", "-platform", ".tovalroom"})
        EXPECT_TRUE(help.contains(text)) << text;
}

}  // namespace
}  // namespace toval
