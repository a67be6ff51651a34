#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

#include "CommandLine.h"
#include "KeySequence.h"
#include "Session.h"

namespace toval {

// What a headless run is asked to do. Every setting left out is the room file's, or without one the
// settings window's own: its default grid texts, the colour text "26,26,26" and tile option 3.
struct HeadlessOptions {
    std::optional<QString> roomFile;  // a room file: every setting at once
    std::optional<QString> mapFile;   // files whose text is a grid box's text
    std::optional<QString> charFile;
    std::optional<QString> furniFile;
    std::optional<QString> colorText;
    std::optional<int> tile;                  // the settings window's tile option
    std::optional<QString> saveRoomFile;      // the settings of the run, written as a room file
    std::vector<SessionEvent> keys;           // played on the stage after the build, in order
    std::optional<QString> renderFile;        // the stage as a picture, in the format of its extension
    std::optional<QString> stateFile;         // the room state as JSON
    std::optional<QString> name;              // the Account box's name
    std::optional<QString> overlaysFile;      // the view with the bubbles over it, as a picture
    int at = 0;                               // milliseconds after the last line said, for overlaysFile
    std::optional<std::pair<int, int>> pick;  // a view point whose floor cell is printed
    std::pair<int, int> view{DefaultViewWidth, DefaultViewHeight};  // the view's size
    std::optional<std::pair<int, int>> camera;                      // the view's top left, after "Run"
    std::optional<Zoom> zoom;                                       // a zoom step
    bool wholeRoom = false;                                         // --zoom whole
    std::optional<QString> renderRoomFile;                          // the whole room picture as PNG
    bool help = false;
    bool version = false;
};

// The command line read into options, or the one-line reason it cannot be.
struct ParsedOptions {
    HeadlessOptions options;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// Reads the arguments after the program's name. "--headless" is taken anywhere; every option with a
// value takes it as the next argument or after "=" ("--tile 1", "--tile=1").
ParsedOptions ParseHeadlessOptions(const QStringList& arguments);

// The text of --help.
QString HeadlessHelp();

}  // namespace toval
