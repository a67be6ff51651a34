/*
 * Turns the arguments of a headless run into a HeadlessOptions value by way of one table. A row
 * pairs an option's name and help text with the function that checks its value and stores it.
 * addHeadlessOptions registers the rows with Qt's parser, for ParseHeadlessOptions and
 * HeadlessHelp alike, so what is described is what is parsed. Parsing stops at the first refused
 * value and hands back its reason. No file is opened here: a path is taken as it stands, and a bad
 * one shows up only in the run.
 */
#include "HeadlessOptions.h"

#include <QCommandLineParser>

#include <string>

#include "Keys.h"
#include "TileOptions.h"

namespace toval {

namespace {

// Where an option's value goes: the reason the value is refused, or nothing when it is taken.
using ReadValue = std::optional<QString> (*)(const QString& value, HeadlessOptions& options);

// Stores the text unchecked in the field named by the template argument. Each field gives a plain
// function of its own, which is what lets the table hold it as a ReadValue. It accepts an empty
// text too, and the field then counts as given.
template <std::optional<QString> HeadlessOptions::*Field>
std::optional<QString> keepText(const QString& value, HeadlessOptions& options) {
    options.*Field = value;
    return std::nullopt;
}

// Takes only a whole number below TileOptionCount, since the value later serves as an index. The
// message spells the range out by hand, so it has to be changed together with the count.
std::optional<QString> readTile(const QString& value, HeadlessOptions& options) {
    bool isNumber = false;
    const int tile = value.toInt(&isNumber);
    if (!isNumber || tile < 0 || tile >= TileOptionCount)
        return QStringLiteral("--tile takes a tile option from 0 to 5, not '%1'").arg(value);
    options.tile = tile;
    return std::nullopt;
}

std::optional<QString> readKeys(const QString& value, HeadlessOptions& options) {
    std::string reason;
    // The whole sequence is parsed before anything is built, so a bad token late in it stops the
    // run before the first event is played. The parser's reason goes to the user unchanged.
    std::optional<std::vector<SessionEvent>> keys = ParseKeySequence(value.toStdString(), reason);
    if (!keys)
        return QString::fromStdString(reason);
    options.keys = std::move(*keys);
    return std::nullopt;
}

std::optional<QString> readPick(const QString& value, HeadlessOptions& options) {
    const QStringList coordinates = value.split(QLatin1Char(','));
    bool xIsNumber = false;
    bool yIsNumber = false;
    // value() gives an empty string for a missing part, and that fails as a number, so "12" is
    // refused without a check of the size first. "1,2,3" has two good numbers and is caught by the
    // size alone. Negative numbers pass.
    const int x = coordinates.value(0).toInt(&xIsNumber);
    const int y = coordinates.value(1).toInt(&yIsNumber);
    if (coordinates.size() != 2 || !xIsNumber || !yIsNumber)
        return QStringLiteral("--pick takes a stage point as X,Y, not '%1'").arg(value);
    options.pick = std::pair{x, y};
    return std::nullopt;
}

// Zero is allowed and is also the default: the bubbles as they are at the moment of the last line.
// A negative time would ask for the chat before that line, so it is refused.
std::optional<QString> readAt(const QString& value, HeadlessOptions& options) {
    bool isNumber = false;
    const int at = value.toInt(&isNumber);
    if (!isNumber || at < 0)
        return QStringLiteral("--at takes milliseconds, a whole number from 0 on, not '%1'").arg(value);
    options.at = at;
    return std::nullopt;
}

std::optional<QString> readRenderRoom(const QString& value, HeadlessOptions& options) {
    options.renderRoomFile = value;
    return std::nullopt;
}

// Two whole numbers "A<sep>B", or nothing.
std::optional<std::pair<int, int>> numberPair(const QString& value, QChar separator) {
    // "701x549" split at "x" gives 701 and 549. A missing part reads as an empty string and fails
    // as a number, and a third part fails the size check. The sign and the range are left to the
    // caller.
    const QStringList parts = value.split(separator);
    bool firstIsNumber = false;
    bool secondIsNumber = false;
    const int first = parts.value(0).toInt(&firstIsNumber);
    const int second = parts.value(1).toInt(&secondIsNumber);
    if (parts.size() != 2 || !firstIsNumber || !secondIsNumber)
        return std::nullopt;
    return std::pair{first, second};
}

// The largest view side: a view larger than any screen is a mistake, and its stage would be huge.
constexpr int ViewSideLimit = 16384;

// Both limits are inclusive: "1x16384" is taken, "0x549" and "16385x549" are refused. In the
// message the limit is filled in before the value, so a "%1" typed by the user is not taken for a
// place to fill.
std::optional<QString> readView(const QString& value, HeadlessOptions& options) {
    const std::optional<std::pair<int, int>> size = numberPair(value, QLatin1Char('x'));
    if (!size || size->first < 1 || size->second < 1 || size->first > ViewSideLimit ||
        size->second > ViewSideLimit)
        return QStringLiteral("--view takes a size as WxH, each from 1 to %1, not '%2'")
            .arg(ViewSideLimit)
            .arg(value);
    options.view = *size;
    return std::nullopt;
}

std::optional<QString> readCamera(const QString& value, HeadlessOptions& options) {
    // Any pair of whole numbers will do, negative ones included, because the size of the room
    // picture is not known until the room is built.
    const std::optional<std::pair<int, int>> point = numberPair(value, QLatin1Char(','));
    if (!point)
        return QStringLiteral("--camera takes a point of the room picture as X,Y, not '%1'").arg(value);
    options.camera = point;
    return std::nullopt;
}

std::optional<QString> readZoom(const QString& value, HeadlessOptions& options) {
    // Leaves options.zoom empty: the whole room is a way of showing the view and not one of the
    // zoom steps, and the run switches it on by a call of its own.
    if (value == QLatin1String("whole")) {
        options.wholeRoom = true;
        return std::nullopt;
    }
    // Compares names and not numbers, so a value has to be written just as the step is: a step of
    // 1 over 4 is named "1/4", one of 3 over 1 is named "3", and "2/4" or "03" match nothing. The
    // form 1/den relies on every step with a denominator above 1 having the numerator 1.
    // HeadlessStateJson writes the zoom by the same rule, so the two have to change together. A
    // new step also needs the message below and the help text changed.
    for (const Zoom zoom : ZoomSteps) {
        const QString name = zoom.den == 1 ? QString::number(zoom.num) : QStringLiteral("1/%1").arg(zoom.den);
        if (value == name) {
            options.zoom = zoom;
            return std::nullopt;
        }
    }
    return QStringLiteral("--zoom takes 1, 2, 3, 4, 1/2, 1/4 or whole, not '%1'").arg(value);
}

// The tile options as --tile counts them, from the settings window's own table.
std::string tileHelp() {
    // Builds one sentence from the captions, "The floor tile option: 0 ..., 1 ...", with the
    // default marked, so a new caption reaches the help by itself.
    std::string text = "The floor tile option:";
    for (int i = 0; i < TileOptionCount; ++i) {
        text += (i == 0 ? " " : ", ") + std::to_string(i) + " " +
                TileOptions[static_cast<std::size_t>(i)].caption;
        if (i == DefaultTileOption) {
            text += " (default)";
        }
    }
    return text + ".";
}
// This text and KeyCodesHelp have to stay above HeadlessOptionTable. Within one source file such
// objects are initialised in the order they are written, and the table copies both strings while
// it is being built; below it they would be read before they exist.
const std::string TileHelp = tileHelp();

// The key codes the stage acts on, named as the room's keys name them.
const std::string KeyCodesHelp =
    "Codes: " + std::to_string(KeyCode::Enter) + " Enter, " + std::to_string(KeyCode::Left) + " Left, " +
    std::to_string(KeyCode::Up) + " Up, " + std::to_string(KeyCode::Right) + " Right, " +
    std::to_string(KeyCode::Down) + " Down, any other number a key that does nothing. Example: \"" +
    std::to_string(KeyCode::Down) + " " + std::to_string(KeyCode::Right) + "+" + std::to_string(KeyCode::Up) +
    " " + std::to_string(KeyCode::Enter) + "\"";

// One option of the headless command line: its name, its value's name and its text in --help, and
// where its value goes. An option added here is parsed, read and described.
struct HeadlessOption {
    // Without dashes, and in Latin-1, as the parser is given it.
    const char* name;
    // Never empty: Qt takes an option without a value name for a plain switch, and its value would
    // then be read as a stray argument.
    const char* valueName;
    // An owned string and not a pointer, because some rows put their text together at start-up.
    std::string description;
    // Called only when the option is on the command line, so otherwise the field keeps its
    // default.
    ReadValue read;
};

// The order of the rows matters twice: it is the order of the options in the help, and the order
// in which values are checked. With "--at x --tile 99" the tile is refused first, because its row
// comes earlier, although it stands later on the line.
const HeadlessOption HeadlessOptionTable[] = {
    {"room", "FILE",
     "A room file (.tovalroom): the three grids, the wallpaper colour and the tile at once; --map, --char, "
     "--furni, --color and --tile given beside it take the place of its own.",
     keepText<&HeadlessOptions::roomFile>},
    {"map", "FILE",
     "The Map grid: a text file, one row a line (default: the 10 x 11 room). A grid file's text is what "
     "the grid box would hold: every line, the last one included, ends with a line break (LF or CR LF).",
     keepText<&HeadlessOptions::mapFile>},
    {"char", "FILE", "The Char grid: \"O\" is the character.", keepText<&HeadlessOptions::charFile>},
    {"furni", "FILE", "The Furniture grid: \"0\" free, \"I\" item box, \"D\" drink machine.",
     keepText<&HeadlessOptions::furniFile>},
    {"color", "TEXT", "The wallpaper colour as red,green,blue (default \"26,26,26\").",
     keepText<&HeadlessOptions::colorText>},
    {"tile", "N", TileHelp, readTile},
    {"keys", "SEQ",
     std::string(
         "Key events for the stage, played in order after the build, before the outputs are written; "
         "tokens separated by spaces:\n"
         "  d<code>  a key goes down\n"
         "  u<code>  a key comes up\n"
         "  <code>   a key goes down, then up\n"
         "  <a>+<b>  a chord: a down, b down, b up, a up\n"
         "  click:X,Y  a left click at the point (X, Y) of the view (with the view on the first stage, "
         "of the stage's drawing area): the whole walk by mouse it starts, played before the next token\n"
         "  run      a new press of \"Run\" with the same settings\n"
         "  say:TEXT  TEXT said in the chat line by the --name; TEXT is percent-encoded UTF-8: %20 a space, "
         "%3A a colon, %25 a percent sign, %XX any byte\n"
         "  wait:MS  MS milliseconds pass on the chat's clock before the next say:TEXT\n") +
         KeyCodesHelp,
     readKeys},
    {"save-room", "FILE", "Writes the settings the room was run with as a room file (.tovalroom).",
     keepText<&HeadlessOptions::saveRoomFile>},
    {"render", "FILE",
     "Writes the view (by default the stage's drawing area, 701 x 549 pixels) as a picture in the format "
     "its extension names (.png, .bmp, .jpg, .ppm, ...; PNG without an extension; any other extension is "
     "refused); not written when no room was built.",
     keepText<&HeadlessOptions::renderFile>},
    {"view", "WxH",
     "The view's size in pixels (default 701x549). A room whose picture fits the first stage is shown "
     "on it as ever; a larger one opens centred on the character and follows its walks.",
     readView},
    {"camera", "X,Y",
     "Moves the view's top left to the point (X, Y) of the room picture after the build, as a pan "
     "does (the picture's edges stop it; the next walk follows again). The room picture's coordinates "
     "are the first stage's: (0, 0) is its top left.",
     readCamera},
    {"zoom", "Z",
     "The view's zoom: 1 (default), 2, 3 or 4 screen pixels a room pixel, 1/2 or 1/4, or whole (the "
     "whole room scaled into the view).",
     readZoom},
    {"render-room", "FILE",
     "Writes the whole room picture (at least the first stage) as a PNG picture, drawn and written in "
     "strips; a picture over 65535 pixels a side is refused with its size.",
     readRenderRoom},
    {"state", "FILE",
     "Writes the room state as one JSON object: MapGrid, CharGrid, FurniGrid (rows of one-character "
     "strings, \"\" for an empty cell), MapWidth, TileCount, TileX, TileY, FurniX, FurniY (the first "
     "element is cell 1), FloorCorner (three [x, y] points: left, back, right), WallX, WallY, "
     "WallpaperColor (0x00BBGGRR), CharX, CharY, CharWidth, CharHeight, Facing (1 up, 2 down, 3 left, "
     "4 right), IsDrinking, IsWalking, IsDispatching, SettingsInvalid (-1 true, 0 false), AnimSpeed, plus "
     "Caption (the main window's title text), Messages (the message boxes shown, in order), KeyBuffer "
     "(the key codes down since the last release, each followed by \";\"), View (X and Y, its top "
     "left in the room picture; Width and Height in pixels; Zoom, as --zoom takes it) and ChatLog (the "
     "lines said: At, the milliseconds of the chat's clock, which starts at 0 and moves only by wait:MS; "
     "Name; Text).",
     keepText<&HeadlessOptions::stateFile>},
    {"pick", "X,Y",
     "Prints the floor cell shown at the point (X, Y) of the view, after the build and the keys, as "
     "row,column on standard output; prints nothing where no floor cell is shown.",
     readPick},
    {"name", "NAME",
     "The name in the Account box, who says the say:TEXT lines: trimmed, at most 32 characters; an "
     "empty one speaks as \"Guest\" (the default).",
     keepText<&HeadlessOptions::name>},
    {"render-overlays", "FILE",
     "Writes the view (as --render does) with the speech bubbles over it, as the main window shows "
     "them --at milliseconds after the last line was said, as a PNG picture (not written when no room "
     "was built).",
     keepText<&HeadlessOptions::overlaysFile>},
    {"at", "MS", "For --render-overlays: the milliseconds since the last line was said (default 0).", readAt},
};

void addHeadlessOptions(QCommandLineParser& parser) {
    AddCommonOptions(parser);
    parser.setApplicationDescription(QStringLiteral(
        "Builds a room without a display, exactly as pressing \"Run\" in the settings window does, and\n"
        "writes the result. Each setting left out (--map, --char, --furni, --color, --tile) takes the\n"
        "room file's (--room), or without one the settings window's own."));
    // Kept out of the table because it has no value and changes no field. It is registered only so
    // that the parser does not refuse it as unknown when the whole command line is passed on.
    parser.addOption(
        QCommandLineOption(QStringLiteral("headless"), QStringLiteral("Runs without a display: this mode.")));
    for (const HeadlessOption& option : HeadlessOptionTable) {
        parser.addOption(QCommandLineOption(QString::fromLatin1(option.name),
                                            QString::fromStdString(option.description),
                                            QString::fromLatin1(option.valueName)));
    }
}

}  // namespace

ParsedOptions ParseHeadlessOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    addHeadlessOptions(parser);
    ParsedOptions parsed;
    HeadlessOptions& options = parsed.options;
    // Qt skips the first entry as the program's name, so one is put in front; without it the first
    // real argument would be lost. parse() only reports failure, where process() would print and
    // end the program itself.
    const bool understood = parser.parse(QStringList{QStringLiteral("toval-engine")} + arguments);
    // Asking for help or the version is answered whatever else the line holds.
    options.help = parser.isSet(HelpOption);
    options.version = parser.isSet(VersionOption);
    // Returns with an empty error even if the parser failed, so ok() holds and the caller has to
    // look at these two flags before it starts a run.
    if (options.help || options.version)
        return parsed;
    if (!understood) {
        parsed.error = ReasonOf(parser);
        return parsed;
    }
    // Every setting has an option name, so a bare word is most likely a value whose option was
    // forgotten. Only the first one is named.
    if (!parser.positionalArguments().isEmpty()) {
        parsed.error = QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first());
        return parsed;
    }
    for (const HeadlessOption& option : HeadlessOptionTable) {
        const QString name = QString::fromLatin1(option.name);
        if (!parser.isSet(name))
            continue;
        // An option given twice counts with its last value, so "--tile x --tile 2" is taken as 2
        // and the x is never checked. After a refusal the fields of earlier rows stay filled, so
        // the options mean something only while ok() holds.
        if (const std::optional<QString> refused = option.read(parser.value(name), options)) {
            parsed.error = *refused;
            return parsed;
        }
    }
    return parsed;
}

QString HeadlessHelp() {
    // This parser never parses anything; it is filled only to have its options laid out as text.
    QCommandLineParser parser;
    addHeadlessOptions(parser);
    return HelpText(
        parser, QStringLiteral("toval-engine --headless [options]"),
        QStringLiteral(
            "Message boxes print their text on standard error.\n"
            "Exit status: 0 the room was built, 1 \"Run\" found that the settings do not fit\n"
            "together or the room file cannot be opened, 2 a usage error (a bad argument, a file that\n"
            "cannot be read or written).\n"));
}

}  // namespace toval
