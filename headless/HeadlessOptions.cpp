#include "HeadlessOptions.h"

#include <array>

namespace toval {

namespace {

// The options that take a text and where each one goes.
struct TextOption {
    const char* name;
    std::optional<QString> HeadlessOptions::*field;
};
constexpr std::array<TextOption, 6> TextOptions = {{
    {"--map", &HeadlessOptions::mapFile},
    {"--char", &HeadlessOptions::charFile},
    {"--furni", &HeadlessOptions::furniFile},
    {"--color", &HeadlessOptions::colorText},
    {"--render", &HeadlessOptions::renderFile},
    {"--state", &HeadlessOptions::stateFile},
}};

}  // namespace

ParsedOptions ParseHeadlessOptions(const QStringList& arguments) {
    ParsedOptions parsed;
    HeadlessOptions& options = parsed.options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--headless")) {
            continue;
        }
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            options.help = true;
            continue;
        }
        // "--name value" or "--name=value".
        const qsizetype equals = argument.indexOf(u'=');
        const QString name =
            argument.startsWith(QLatin1String("--")) && equals > 0 ? argument.left(equals) : argument;
        const bool joined = name.size() < argument.size();
        const auto takeValue = [&]() -> std::optional<QString> {
            if (joined) {
                return argument.mid(name.size() + 1);
            }
            if (i + 1 < arguments.size()) {
                return arguments[++i];
            }
            return std::nullopt;
        };

        bool known = false;
        std::optional<QString> value;
        if (name == QLatin1String("--tile")) {
            known = true;
            value = takeValue();
            bool isNumber = false;
            const int tile = value ? value->toInt(&isNumber) : -1;
            if (value && (!isNumber || tile < 0 || tile >= TileOptionCount)) {
                parsed.error = QStringLiteral("--tile takes a tile option from 0 to 5, not '%1'").arg(*value);
                return parsed;
            }
            options.tile = tile;
        }
        if (name == QLatin1String("--keys")) {
            known = true;
            value = takeValue();
            if (value) {
                std::string reason;
                const std::optional<std::vector<ScriptedEvent>> keys =
                    ParseKeySequence(value->toStdString(), reason);
                if (!keys) {
                    parsed.error = QString::fromStdString(reason);
                    return parsed;
                }
                options.keys = *keys;
            }
        }
        for (const TextOption& option : TextOptions) {
            if (name == QLatin1String(option.name)) {
                known = true;
                value = takeValue();
                options.*option.field = value;
            }
        }
        if (!known) {
            parsed.error = QStringLiteral("unknown argument '%1'").arg(argument);
            return parsed;
        }
        if (!value) {
            parsed.error = QStringLiteral("%1 needs a value").arg(name);
            return parsed;
        }
    }
    return parsed;
}

QString HeadlessHelp() {
    return QStringLiteral(
        "Usage: toval-engine --headless [--map FILE] [--char FILE] [--furni FILE] [--color TEXT]\n"
        "                    [--tile N] [--keys SEQ] [--render OUT.png] [--state OUT.json]\n"
        "\n"
        "Builds a room without a display, exactly as pressing \"Run\" in the settings window does,\n"
        "and writes the result.\n"
        "\n"
        "Settings (each left out takes the settings window's own):\n"
        "  --map FILE      the Map grid: a text file, one row a line (default: the 10 x 11 room)\n"
        "  --char FILE     the Char grid: \"O\" is the character\n"
        "  --furni FILE    the Furniture grid: \"0\" free, \"I\" item box, \"D\" drink machine\n"
        "                  A grid file's text is what the grid box would hold: every line, the last\n"
        "                  one included, ends with a line break (LF or CR LF).\n"
        "  --color TEXT    the wallpaper colour as red,green,blue (default \"26,26,26\")\n"
        "  --tile N        the floor tile option: 0 Gray Tile, 1 Red Tile, 2 BlueTile,\n"
        "                  3 YellowTile (default), 4 Green Tile, 5 Gray White\n"
        "\n"
        "Play (after the build, before the outputs are written):\n"
        "  --keys SEQ      key events for the stage, played in order; tokens separated by spaces:\n"
        "                  d<code> a key goes down, u<code> it comes up, <code> down then up,\n"
        "                  <a>+<b> a chord (a down, b down, b up, a up), run a new press of \"Run\"\n"
        "                  with the same settings. Codes: 13 Enter, 37 Left, 38 Up, 39 Right,\n"
        "                  40 Down, any other number a key that does nothing. Example: \"40 39+38 13\"\n"
        "\n"
        "Outputs:\n"
        "  --render FILE   the stage's drawing area, 701 x 549 pixels, as a PNG picture\n"
        "                  (not written when no room was built)\n"
        "  --state FILE    the room state as one JSON object: MapGrid, CharGrid, FurniGrid (rows of\n"
        "                  one-character strings, \"\" for an empty cell), MapWidth, TileCount, TileX,\n"
        "                  TileY, FurniX, FurniY (the first element is cell 1), FloorCorner (three\n"
        "                  [x, y] points: left, back, right), WallX, WallY, WallpaperColor (0x00BBGGRR),\n"
        "                  CharX, CharY, CharWidth, CharHeight, Facing (1 up, 2 down, 3 left, 4 right),\n"
        "                  IsDrinking, IsWalking, IsDispatching, SettingsInvalid (-1 true, 0 false),\n"
        "                  AnimSpeed, plus Caption (the main window's title text), Messages (the\n"
        "                  message boxes shown, in order) and KeyBuffer (the key codes down since the\n"
        "                  last release, each followed by \";\")\n"
        "  --help          this text\n"
        "\n"
        "Message boxes print their text on standard error.\n"
        "Exit status: 0 the room was built, 1 \"Run\" found that the settings do not fit together,\n"
        "2 a usage error (a bad argument, a file that cannot be read or written).\n");
}

}  // namespace toval
