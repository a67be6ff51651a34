#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "Loading.h"
#include "ProgramRun.h"

namespace toval {
namespace {

TEST(HeadlessCommand, BuildsTheDefaultRoom) {
    QTemporaryDir folder;
    const QString statePath = folder.filePath("state.json");
    const QString renderPath = folder.filePath("stage.png");
    const Command run = RunProgram({"--headless", "--state", statePath, "--render", renderPath});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, "");

    QFile file(statePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject state = QJsonDocument::fromJson(file.readAll()).object();
    EXPECT_EQ(state["TileCount"].toInt(), 110);
    EXPECT_EQ(state["MapWidth"].toInt(), 11);
    EXPECT_EQ(state["WallpaperColor"].toInt(), 0x1A1A1A);
    EXPECT_EQ(state["Facing"].toInt(), 4);
    EXPECT_EQ(state["Caption"].toString(), "Toval Engine Prototype");
    // The program's own pictures give the room its layout.
    EXPECT_EQ(state["CharX"].toInt(), 301);
    EXPECT_EQ(state["CharY"].toInt(), 125);
    EXPECT_EQ(state["CharWidth"].toInt(), 39);
    EXPECT_EQ(state["CharHeight"].toInt(), 102);
    EXPECT_EQ(state["FurniX"].toArray()[1].toInt(), 320);
    EXPECT_EQ(state["FurniY"].toArray()[1].toInt(), 187);
    EXPECT_EQ(state["WallY"].toArray()[4].toInt(), 103);

    const QImage stage(renderPath);
    EXPECT_EQ(stage.size(), QSize(701, 549));
    EXPECT_EQ(stage.pixel(321, 270), qRgb(176, 176, 0));  // the middle of the yellow tile of (3, 3)
}

// A click walks by mouse, a drink machine included; --pick names the floor cell under a point, after
// the keys, and nothing where no floor is shown.
TEST(HeadlessCommand, ClicksWalkAndPickNamesTheCellUnderAPoint) {
    struct Case {
        QStringList arguments;
        QString out;
    };
    const Case cases[] = {
        {{"--pick", "320,269"}, "3,3\n"},  // the middle of the tile of (3, 3)
        {{"--pick", "294,269"}, "4,3\n"},  // the left tip of (3, 3): (4, 3) is drawn over it
        {{"--pick", "216,295"}, "6,2\n"},  // the middle of (6, 2), under the drink machine
        {{"--pick", "100,100"}, ""},       // the wall
        {{"--pick", "-1,300"}, ""},        // off the stage
        {{"--keys", "click:320,269 40", "--pick", "320,269"}, "3,3\n"},
    };
    for (const Case& c : cases) {
        const Command run = RunProgram(QStringList{"--headless"} + c.arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, c.out) << c.arguments.join(' ').toStdString();
    }

    QTemporaryDir folder;
    const QString statePath = folder.filePath("state.json");
    const Command run = RunProgram({"--headless", "--keys", "click:216,295", "--state", statePath});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QFile file(statePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject state = QJsonDocument::fromJson(file.readAll()).object();
    EXPECT_EQ(state["Caption"].toString(), "Y=6 X=3");
    EXPECT_EQ(state["Facing"].toInt(), 3);
    EXPECT_EQ(state["IsDrinking"].toInt(), -1);
    EXPECT_EQ(state["CharGrid"].toArray()[5].toArray()[2].toString(), "O");
}

TEST(HeadlessCommand, TheTileOptionPicksTheFloorTile) {
    QTemporaryDir folder;
    const QString renderPath = folder.filePath("stage.png");
    const Command run = RunProgram({"--headless", "--tile", "1", "--render", renderPath});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QColor middle = QImage(renderPath).pixelColor(321, 270);  // "Red Tile"
    EXPECT_GT(middle.red(), 100);
    EXPECT_EQ(middle.green(), 0);
    EXPECT_EQ(middle.blue(), 0);
}

TEST(HeadlessCommand, SettingsThatDoNotFitExitWith1) {
    QTemporaryDir folder;
    QFile map(folder.filePath("map.txt"));
    ASSERT_TRUE(map.open(QIODevice::WriteOnly));
    map.write("OOOOOOOOOOOO\n");  // wider than the default Char and Furniture lines
    map.close();
    const Command run = RunProgram({"--headless", "--map", map.fileName()});
    EXPECT_EQ(run.exitCode, 1);
    // The reasons of the settings window's marks, then the one message.
    EXPECT_EQ(run.err.toStdString(),
              "Char row 1: the first row has 11 codes; the Map's first row needs 12.\n"
              "Furniture row 1: the first row has 11 codes; the Map's first row needs 12.\n" +
                  std::string(MismatchMessage) + "\n");
}

TEST(HeadlessCommand, ABadCommandLineExitsWith2AndOneLine) {
    const Command run = RunProgram({"--headless", "--tile", "7"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err.count('\n'), 1);
    EXPECT_TRUE(run.err.contains("--tile")) << run.err.toStdString();
}

// Bad settings given to the program itself: each one ends with the documented status, the message on
// standard error where "Run" refuses, and the state written; keys played after a refusal reach no
// stage, and a second press of "Run" refuses again.
struct BadSettingsCase {
    const char* name;
    QByteArray map;  // the files' bytes; an empty one leaves the option out
    QByteArray chars;
    QByteArray furni;
    const char* color;  // nullptr leaves the option out
    int exitCode;
    int messages;
    int mapWidth;  // when built
    friend void PrintTo(const BadSettingsCase& c, std::ostream* os) { *os << c.name; }
};

class BadSettings : public ::testing::TestWithParam<BadSettingsCase> {};

TEST_P(BadSettings, EndWithTheDocumentedStatus) {
    const BadSettingsCase& c = GetParam();
    QTemporaryDir folder;
    QStringList arguments{"--headless", "--keys", "40 39+38 13 run", "--state",
                          folder.filePath("state.json")};
    const auto file = [&](const char* option, const char* name, const QByteArray& bytes) {
        if (bytes.isNull())
            return;
        QFile out(folder.filePath(name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        arguments << option << out.fileName();
    };
    file("--map", "map.txt", c.map);
    file("--char", "char.txt", c.chars);
    file("--furni", "furni.txt", c.furni);
    if (c.color != nullptr)
        arguments << "--color" << c.color;

    const Command run = RunProgram(arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
    EXPECT_EQ(run.err.count(MismatchMessage), c.messages);
    QFile stateFile(folder.filePath("state.json"));
    ASSERT_TRUE(stateFile.open(QIODevice::ReadOnly));
    const QJsonObject state = QJsonDocument::fromJson(stateFile.readAll()).object();
    EXPECT_EQ(state["SettingsInvalid"].toInt(), c.exitCode == 0 ? 0 : -1);
    EXPECT_EQ(state["Messages"].toArray().size(), c.messages);
    EXPECT_EQ(state["KeyBuffer"].toString(), "");
    if (c.exitCode == 0) {
        EXPECT_EQ(state["MapWidth"].toInt(), c.mapWidth);
    }
}

QByteArray Square(int size, char code) {
    QByteArray text;
    for (int i = 0; i < size; ++i)
        text += QByteArray(size, code) + "\n";
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    HeadlessCommand, BadSettings,
    ::testing::Values(
        BadSettingsCase{"EmptyMap", "", {}, {}, nullptr, 1, 2, 0},
        BadSettingsCase{"NoLineEnd", "OOO", "OXX", "000", nullptr, 1, 2, 0},
        BadSettingsCase{"Room182", Square(182, 'O'), Square(182, 'X'), Square(182, '0'), nullptr, 1, 2, 0},
        BadSettingsCase{"Line32768", QByteArray(32768, 'O') + "\n", QByteArray(32768, 'X') + "\n",
                        QByteArray(32768, '0') + "\n", nullptr, 1, 2, 0},
        BadSettingsCase{"Line32767", QByteArray(32767, 'O') + "\n", "O" + QByteArray(32766, 'X') + "\n",
                        QByteArray(32767, '0') + "\n", nullptr, 0, 0, 32767},
        BadSettingsCase{"ColorOfLetters", {}, {}, {}, "a,b,c", 1, 2, 0},
        BadSettingsCase{"NegativeColor", {}, {}, {}, "-1,0,0", 1, 2, 0},
        BadSettingsCase{"ColorBeyond16Bits", {}, {}, {}, "99999,0,0", 1, 2, 0},
        BadSettingsCase{"FractionalColor", {}, {}, {}, "1.5,2.5,3.5", 0, 0, 11},
        // UTF-8 files: a tab, a space, lower-case codes and a face outside the basic plane, which is two
        // cells; bytes that are no UTF-8 become one replacement character each.
        BadSettingsCase{"OddCharacters", "O\tO o\xF0\x9F\x98\x80O\n", "OXXXXXXX\n", "0i0d0000\n", nullptr, 0,
                        0, 8},
        BadSettingsCase{"NotUtf8", "\xFF\xFEO\n", "XXO\n", "000\n", nullptr, 0, 0, 3}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(HeadlessCommand, HelpDescribesEveryOption) {
    const Command run = RunProgram({"--headless", "--help"});
    EXPECT_EQ(run.exitCode, 0);
    for (const char* option : {"--room", "--map", "--char", "--furni", "--color", "--tile", "--keys",
                               "--save-room", "--render", "--state", "--pick", "--version", "click:X,Y"}) {
        EXPECT_TRUE(run.out.contains(option)) << option;
    }
}

// --help and --version answer on standard output with no display to be found, the windowed program's
// as well as the headless mode's: nothing of the windows is created before they are read.
TEST(ProgramCommand, AnswersHelpAndVersionWithoutADisplay) {
    const QRegularExpression version("^toval-engine " TOVAL_PROJECT_VERSION "( \\(git [0-9a-f]+\\))?\n$");
    const QRegularExpression windowsHelp("^Usage: toval-engine \\[options\\] \\[FILE\\]\n(.|\n)*--headless");
    const QRegularExpression headlessHelp("^Usage: toval-engine --headless \\[options\\]\n(.|\n)*--render");
    const struct {
        QStringList arguments;
        const QRegularExpression& answer;
    } cases[] = {
        {{"--version"}, version},
        {{"-v"}, version},
        {{"--headless", "--version"}, version},
        {{"--help"}, windowsHelp},
        {{"-h", "-platform", "xcb"}, windowsHelp},
        {{"--headless", "--help"}, headlessHelp},
    };
    for (const auto& c : cases) {
        const Command run = RunProgram(c.arguments);
        EXPECT_EQ(run.exitCode, 0) << c.arguments.join(' ').toStdString() << run.err.toStdString();
        EXPECT_TRUE(c.answer.match(run.out).hasMatch()) << run.out.toStdString();
        EXPECT_EQ(run.err, "");
    }
}

// The windows take Qt's own options and refuse any other they do not know, before a window shows.
TEST(ProgramCommand, AnUnknownOptionIsAUsageError) {
    const Command refused = RunProgram({"--bogus", "-platform", "offscreen"}, "xcb");
    EXPECT_EQ(refused.exitCode, 2);
    // Qt may warn first about the platform's surroundings (XDG_RUNTIME_DIR); the reason is the last line.
    EXPECT_TRUE(refused.err.endsWith("\ntoval-engine: Unknown option 'bogus' (see toval-engine --help)\n") ||
                refused.err == "toval-engine: Unknown option 'bogus' (see toval-engine --help)\n")
        << refused.err.toStdString();
    EXPECT_EQ(refused.out, "");
}

// A room file holds every setting: a run with --room draws the same stage as one with its parts given
// one by one.
TEST(HeadlessCommand, ARoomFileGivesEverySetting) {
    QTemporaryDir folder;
    const QString room = QStringLiteral(TOVAL_EXAMPLES "/drinks.tovalroom");
    const Command withRoom =
        RunProgram({"--headless", "--room", room, "--render", folder.filePath("room.png"), "--state",
                    folder.filePath("room.json")});
    ASSERT_EQ(withRoom.exitCode, 0) << withRoom.err.toStdString();

    QFile file(room);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
    for (const char* grid : {"map", "char", "furniture"}) {
        QFile out(folder.filePath(grid));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        for (const QJsonValue row : json[grid].toArray())
            out.write(row.toString().toUtf8() + "\r\n");
    }
    const Command byParts =
        RunProgram({"--headless", "--map", folder.filePath("map"), "--char", folder.filePath("char"),
                    "--furni", folder.filePath("furniture"), "--color", json["wallpaper"].toString(),
                    "--tile", "1", "--render", folder.filePath("parts.png")});
    ASSERT_EQ(byParts.exitCode, 0) << byParts.err.toStdString();
    EXPECT_EQ(json["tile"].toString(), "Red Tile");
    EXPECT_EQ(QImage(folder.filePath("room.png")), QImage(folder.filePath("parts.png")));

    QFile stateFile(folder.filePath("room.json"));
    ASSERT_TRUE(stateFile.open(QIODevice::ReadOnly));
    const QJsonObject state = QJsonDocument::fromJson(stateFile.readAll()).object();
    EXPECT_EQ(state["WallpaperColor"].toInt(), 120 + 256 * 40 + 65536 * 40);
    EXPECT_EQ(state["MapWidth"].toInt(), 11);
}

// Options beside --room take the place of its parts, and --save-room writes what the run used.
TEST(HeadlessCommand, OptionsBesideARoomFileOverrideItAndSaveRoomWritesTheRun) {
    QTemporaryDir folder;
    QFile map(folder.filePath("map.txt"));
    ASSERT_TRUE(map.open(QIODevice::WriteOnly));
    map.write("OOO\nOOO\n");
    map.close();
    const QString saved = folder.filePath("saved.tovalroom");
    const Command run = RunProgram({"--headless", "--room", TOVAL_EXAMPLES "/terrace.tovalroom", "--map",
                                    folder.filePath("map.txt"), "--color", "1,2,3", "--tile", "5",
                                    "--save-room", saved, "--state", folder.filePath("s.json")});
    // The terrace's own Char and Furniture grids are wider than three columns: the room builds.
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject room = QJsonDocument::fromJson(file.readAll()).object();
    EXPECT_EQ(room["format"].toString(), "toval-room");
    EXPECT_EQ(room["map"].toArray(), (QJsonArray{"OOO", "OOO"}));
    EXPECT_EQ(room["char"].toArray().size(), 9);
    EXPECT_EQ(room["wallpaper"].toString(), "1,2,3");
    EXPECT_EQ(room["tile"].toString(), "Gray White");

    // The default room, saved without a room file, is the example of it.
    const QString defaults = folder.filePath("default.tovalroom");
    ASSERT_EQ(RunProgram({"--headless", "--save-room", defaults}).exitCode, 0);
    QFile written(defaults);
    QFile example(TOVAL_EXAMPLES "/default.tovalroom");
    ASSERT_TRUE(written.open(QIODevice::ReadOnly) && example.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), example.readAll());
}

// A room file that cannot be opened ends the run with status 1 and says why; a room file that
// cannot be written is a usage error.
TEST(HeadlessCommand, ABadRoomFileExitsWith1AndTheReason) {
    QTemporaryDir folder;
    QFile bad(folder.filePath("bad.tovalroom"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(R"({"format": "toval-room", "version": 1, "map": ["O"]})");
    bad.close();
    const struct {
        QString file;
        const char* reason;
    } cases[] = {{folder.filePath("bad.tovalroom"), "the field \"char\" is missing"},
                 {folder.filePath("none.tovalroom"), "the file does not exist"}};
    for (const auto& c : cases) {
        const QString state = folder.filePath("state.json");
        const Command run = RunProgram({"--headless", "--room", c.file, "--state", state});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err,
                  QStringLiteral("toval-engine: Cannot open the room \"%1\": %2.\n").arg(c.file, c.reason));
        EXPECT_FALSE(QFile::exists(state));
    }
    const Command unwritable =
        RunProgram({"--headless", "--save-room", folder.filePath("missing/room.tovalroom")});
    EXPECT_EQ(unwritable.exitCode, 2);
    EXPECT_TRUE(unwritable.err.startsWith("toval-engine: Cannot save the room as"))
        << unwritable.err.toStdString();
}

}  // namespace
}  // namespace toval
