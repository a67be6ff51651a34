#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sstream>

#include "HeadlessRun.h"
#include "TestSprites.h"

namespace toval {
namespace {

// Headless runs with the test sprites, their files in a fresh folder.
struct HeadlessRunTest : ::testing::Test {
    QTemporaryDir folder;
    std::ostringstream output;
    std::ostringstream errors;

    QString path(const QString& name) const { return folder.filePath(name); }
    void write(const QString& name, const QByteArray& text) const {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    int run(QStringList arguments) {
        for (QString& argument : arguments)
            argument.replace("DIR", folder.path());
        const ParsedOptions parsed = ParseHeadlessOptions(arguments);
        EXPECT_TRUE(parsed.ok()) << parsed.error.toStdString();
        return RunHeadless(parsed.options, MakeTestSprites(), output, errors);
    }
    QJsonObject state() const {
        QFile file(path("state.json"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QJsonDocument::fromJson(file.readAll()).object();
    }
};

QJsonArray Numbers(std::initializer_list<int> numbers) {
    QJsonArray array;
    for (int n : numbers)
        array.append(n);
    return array;
}

TEST_F(HeadlessRunTest, TheDefaultRoomGivesItsStateAndItsPicture) {
    ASSERT_EQ(run({"--headless", "--state", "DIR/state.json", "--render", "DIR/stage.png"}), ExitSuccess);
    EXPECT_EQ(errors.str(), "");

    const QJsonObject s = state();
    QStringList keys = s.keys();
    keys.sort();
    QStringList expected = {
        "MapGrid",        "CharGrid",  "FurniGrid",     "MapWidth",        "TileCount",  "TileX",
        "TileY",          "FurniX",    "FurniY",        "FloorCorner",     "WallX",      "WallY",
        "WallpaperColor", "CharX",     "CharY",         "CharWidth",       "CharHeight", "Facing",
        "IsDrinking",     "IsWalking", "IsDispatching", "SettingsInvalid", "AnimSpeed",  "Caption",
        "Messages",       "KeyBuffer", "View",          "ChatLog"};
    expected.sort();
    EXPECT_EQ(keys, expected);

    const QJsonArray map = s["MapGrid"].toArray();
    ASSERT_EQ(map.size(), 10);
    EXPECT_EQ(map[0].toArray().size(), 11);
    EXPECT_EQ(map[8].toArray()[9].toString(), "X");
    EXPECT_EQ(s["FurniGrid"].toArray()[1].toArray()[6].toString(), "D");
    EXPECT_EQ(s["MapWidth"].toInt(), 11);
    EXPECT_EQ(s["TileCount"].toInt(), 110);
    EXPECT_EQ(s["TileX"].toArray().size(), 110);
    EXPECT_EQ(s["TileX"].toArray()[0].toInt(), 294);  // cell 1 first
    EXPECT_EQ(s["TileY"].toArray()[109].toInt(), 450);
    EXPECT_EQ(s["FurniX"].toArray()[1].toInt(), 320);
    EXPECT_EQ(s["FurniY"].toArray()[1].toInt(), 187);
    EXPECT_EQ(s["FloorCorner"].toArray(),
              (QJsonArray{Numbers({61, 333}), Numbers({321, 203}), Numbers({607, 346})}));
    EXPECT_EQ(s["WallX"].toArray(), Numbers({61, 321, 607, 61, 321}));
    EXPECT_EQ(s["WallY"].toArray(), Numbers({333, 203, 346, 233, 103}));
    EXPECT_EQ(s["WallpaperColor"].toInt(), 0x1A1A1A);
    EXPECT_EQ(s["CharX"].toInt(), 301);
    EXPECT_EQ(s["CharY"].toInt(), 125);
    EXPECT_EQ(s["CharWidth"].toInt(), 39);
    EXPECT_EQ(s["CharHeight"].toInt(), 102);
    EXPECT_EQ(s["Facing"].toInt(), 4);
    EXPECT_EQ(s["IsDrinking"].toInt(-9), 0);
    EXPECT_EQ(s["SettingsInvalid"].toInt(-9), 0);
    EXPECT_EQ(s["AnimSpeed"].toDouble(), 0.0005);
    EXPECT_EQ(s["Caption"].toString(), "Toval Engine Prototype");
    EXPECT_EQ(s["Messages"].toArray(), QJsonArray());
    EXPECT_EQ(s["KeyBuffer"].toString("none"), "");
    EXPECT_EQ(s["ChatLog"].toArray(), QJsonArray());

    const QImage stage(path("stage.png"));
    ASSERT_EQ(stage.size(), QSize(701, 549));
    EXPECT_EQ(stage.pixel(310, 150), qRgb(0x44, 0, 0));  // the body, TestColor::BodyRight
    EXPECT_EQ(stage.pixel(452, 220), qRgb(0, 0xC0, 0));  // the drink machine of (2, 7)
    EXPECT_EQ(stage.pixel(200, 200), qRgb(26, 26, 26));  // the left wall
    EXPECT_EQ(stage.pixel(5, 5), qRgb(0, 0, 0));         // the stage's own black
}

TEST_F(HeadlessRunTest, GridFilesAreTheBoxesTextsWithLineFeedsBroughtToCrLf) {
    write("map.txt", "OOO\nO\n");
    write("char.txt", "XOX\r\nXXX\r\n");
    write("furni.txt", "00D\n000\n");
    ASSERT_EQ(run({"--map", "DIR/map.txt", "--char", "DIR/char.txt", "--furni=DIR/furni.txt", "--color",
                   "300,0,0", "--state", "DIR/state.json"}),
              ExitSuccess);
    const QJsonObject s = state();
    EXPECT_EQ(s["MapWidth"].toInt(), 3);
    EXPECT_EQ(s["TileCount"].toInt(), 6);
    EXPECT_EQ(s["MapGrid"].toArray()[1].toArray()[1].toString("none"), "");  // past the end of "O"
    EXPECT_EQ(s["CharX"].toInt(), 320 + 7);
    EXPECT_EQ(s["FurniX"].toArray()[2].toInt(), 346 - 4);
    EXPECT_EQ(s["WallpaperColor"].toInt(), 255);
}

TEST_F(HeadlessRunTest, SettingsThatDoNotFitGiveTheMessageAndStatus1) {
    write("char.txt", "O\r\nX\r\n");
    ASSERT_EQ(run({"--char", "DIR/char.txt", "--state", "DIR/state.json", "--render", "DIR/stage.png"}),
              ExitSettingsRefused);
    EXPECT_EQ(errors.str(),
              "Char row 3: the Char grid has 3 lines; the Map has 10 rows.\n"
              "Char row 1: the first row has 1 codes; the Map's first row needs 11.\n" +
                  std::string(MismatchMessage) + "\n");
    const QJsonObject s = state();
    EXPECT_EQ(s["SettingsInvalid"].toInt(), -1);
    EXPECT_EQ(s["Messages"].toArray(), QJsonArray{MismatchMessage});
    EXPECT_EQ(s["Caption"].toString("none"), "");  // no main window was ever loaded
    EXPECT_FALSE(QFile::exists(path("stage.png")));
}

TEST_F(HeadlessRunTest, FilesThatCannotBeReadOrWrittenAreUsageErrors) {
    EXPECT_EQ(run({"--map", "DIR/missing.txt", "--state", "DIR/state.json"}), ExitUsage);
    EXPECT_EQ(errors.str().rfind("toval-engine: cannot read " + path("missing.txt").toStdString(), 0), 0u)
        << errors.str();
    EXPECT_FALSE(QFile::exists(path("state.json")));

    EXPECT_EQ(run({"--render", "DIR/no/such/folder/stage.png"}), ExitUsage);
    EXPECT_EQ(run({"--state", "DIR/no/such/folder/state.json"}), ExitUsage);
}

// The cell of the Char grid that holds "O", as (row, column) from 1; (0, 0) when none does.
std::pair<int, int> CharacterCell(const QJsonObject& state) {
    const QJsonArray rows = state["CharGrid"].toArray();
    for (int r = 0; r < rows.size(); ++r) {
        const QJsonArray cells = rows[r].toArray();
        for (int c = 0; c < cells.size(); ++c)
            if (cells[c].toString() == "O")
                return {r + 1, c + 1};
    }
    return {0, 0};
}

struct KeysCase {
    const char* keys;
    std::pair<int, int> cell;
    int facing;
    int drinking;
    const char* caption;
    const char* keyBuffer;
};

// The default room: the character on (1, 1) facing right at the item box of (1, 2).
TEST_F(HeadlessRunTest, KeysArePlayedOnTheStageBeforeTheOutputsAreWritten) {
    const KeysCase cases[] = {
        {"40", {2, 1}, 2, 0, "Y=2 X=1", ""},                     // a walk down
        {"40 39", {2, 2}, 4, 0, "Y=2 X=2", ""},                  // then right
        {"39+40", {2, 2}, 2, 0, "Y=2 X=2", ""},                  // a chord faces its second key
        {"40+39", {2, 2}, 4, 0, "Y=2 X=2", ""},                  // the other way round
        {"d40 d39 u39 u40", {2, 2}, 4, 0, "Y=2 X=2", ""},        // the same chord, key by key
        {"39", {1, 1}, 4, 0, "Toval Engine Prototype", ""},      // blocked, already facing it
        {"38", {1, 1}, 1, 0, "Y=1 X=1", ""},                     // the edge: a turn
        {"13", {1, 1}, 4, 0, "Y=1 X=1", ""},                     // nothing to use, but the repaint
        {"d40", {1, 1}, 4, 0, "Toval Engine Prototype", "40;"},  // no release yet
        {"65 40", {2, 1}, 2, 0, "Y=2 X=1", ""},                  // a key that does nothing
        {"40 run", {1, 1}, 4, 0, "Toval Engine Prototype", ""},  // the room anew, under the window's title
        {"40 39 39 39 39 38 13", {2, 5}, 1, 0, "Y=2 X=5", ""},   // an item box above: no drink
        // Round the boxes to (4, 7), below the drink machine of (3, 7), and drink.
        {"40 39 39 39 39 40 40 40 40 39 39 39 39 38 38 37 37 38 13", {4, 7}, 1, -1, "Y=4 X=7", ""},
        // Clicks in the middle of a tile: (3, 3), the drink machine of (6, 2), then no floor.
        {"click:320,269", {3, 3}, 2, 0, "Y=3 X=3", ""},
        {"click:216,295", {6, 3}, 3, -1, "Y=6 X=3", ""},
        {"click:5,5", {1, 1}, 4, 0, "Toval Engine Prototype", ""},
        // The whole walk is played before the next key: from (3, 3) one down.
        {"click:320,269 40", {4, 3}, 2, 0, "Y=4 X=3", ""},
        // A key down when the walk starts is replaced by its moves.
        {"d16 click:320,269 u16", {3, 3}, 2, 0, "Y=3 X=3", ""},
    };
    for (const KeysCase& c : cases) {
        ASSERT_EQ(run({"--keys", c.keys, "--state", "DIR/state.json"}), ExitSuccess) << c.keys;
        const QJsonObject s = state();
        EXPECT_EQ(CharacterCell(s), c.cell) << c.keys;
        EXPECT_EQ(s["Facing"].toInt(), c.facing) << c.keys;
        EXPECT_EQ(s["IsDrinking"].toInt(-9), c.drinking) << c.keys;
        EXPECT_EQ(s["Caption"].toString(), c.caption) << c.keys;
        EXPECT_EQ(s["KeyBuffer"].toString("none"), c.keyBuffer) << c.keys;
        EXPECT_EQ(s["IsWalking"].toInt(-9), 0) << c.keys;
        EXPECT_EQ(s["IsDispatching"].toInt(-9), 0) << c.keys;
    }
}

TEST_F(HeadlessRunTest, KeysWithoutAMainWindowReachNothing) {
    write("char.txt", "O\r\nX\r\n");
    ASSERT_EQ(run({"--char", "DIR/char.txt", "--keys", "d40 40", "--state", "DIR/state.json"}),
              ExitSettingsRefused);
    EXPECT_EQ(state()["KeyBuffer"].toString("none"), "");
}

TEST_F(HeadlessRunTest, LinesSaidGoToTheChatLogByTheirName) {
    ASSERT_EQ(run({"--name", "  Ann\nLee ", "--keys",
                   "say:caf%C3%A9%20%3Cb%3Ex%3C%2Fb%3E%3A%25 40 wait:1500 say:%20%20 say:%01%02 say:hi",
                   "--state", "DIR/state.json"}),
              ExitSuccess);
    const QJsonArray log = state()["ChatLog"].toArray();
    ASSERT_EQ(log.size(), 2);  // the blank line and the one of control characters say nothing
    EXPECT_EQ(log[0].toObject(), (QJsonObject{{"At", 0}, {"Name", "Ann Lee"}, {"Text", "café <b>x</b>:%"}}));
    EXPECT_EQ(log[1].toObject(), (QJsonObject{{"At", 1500}, {"Name", "Ann Lee"}, {"Text", "hi"}}));
    // The walk between them is played as ever.
    EXPECT_EQ(state()["Caption"].toString(), "Y=2 X=1");

    ASSERT_EQ(run({"--keys", "say:x", "--state", "DIR/state.json"}), ExitSuccess);
    EXPECT_EQ(state()["ChatLog"].toArray()[0].toObject()["Name"].toString(), "Guest");
}

TEST_F(HeadlessRunTest, OverlaysAreTheStageWithBubblesOverTheHeadUntilTheyFade) {
    ASSERT_EQ(run({"--keys", "say:hello say:there", "--render", "DIR/stage.png", "--render-overlays",
                   "DIR/shown.png", "--state", "DIR/state.json"}),
              ExitSuccess);
    ASSERT_EQ(run({"--keys", "say:hello say:there", "--render-overlays", "DIR/faded.png", "--at", "4450"}),
              ExitSuccess);
    const QImage stage = QImage(path("stage.png")).convertToFormat(QImage::Format_RGB32);
    const QImage shown = QImage(path("shown.png")).convertToFormat(QImage::Format_RGB32);
    const QImage faded = QImage(path("faded.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), stage.size());
    EXPECT_EQ(faded, stage);  // 4000 + 5 x 40 + 250 ms after: both are gone

    // Only above the head, and over it where the stage has no room above: the rest is the stage.
    const QJsonObject s = state();
    const int headX = s["CharX"].toInt() + s["CharWidth"].toInt() / 2;
    const int headY = s["CharY"].toInt();
    QRect changed;
    for (int y = 0; y < stage.height(); ++y)
        for (int x = 0; x < stage.width(); ++x)
            if (stage.pixel(x, y) != shown.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_LE(changed.bottom(), headY);
    EXPECT_LE(std::abs(changed.center().x() - headX), 2);
    EXPECT_LE(changed.width(), 212);

    // --at without overlays changes nothing; a bad one is a usage error.
    EXPECT_FALSE(ParseHeadlessOptions({"--at", "-1"}).ok());
    EXPECT_FALSE(ParseHeadlessOptions({"--at", "soon"}).ok());
}

// A 60 x 60 room of open floor, the character in its middle: its picture is far larger than the view.
struct BubbleViewCase {
    const char* name;
    QStringList arguments;  // after the room's; "HEADX" and "HEADY" stand for the head in the picture
    bool overTheHead;       // the head has room above it in the view: the bubble's tail ends on it
};

TEST_F(HeadlessRunTest, BubblesOverALargeRoomSitOverTheHeadInsideTheView) {
    QByteArray map, chars, furniture;
    for (int row = 1; row <= 60; ++row) {
        map += QByteArray(60, 'O') + "\r\n";
        chars += (row == 30 ? QByteArray(29, 'X') + 'O' + QByteArray(30, 'X') : QByteArray(60, 'X')) + "\r\n";
        furniture += QByteArray(60, '0') + "\r\n";
    }
    write("map.txt", map);
    write("char.txt", chars);
    write("furni.txt", furniture);
    const QStringList room = {"--map", "DIR/map.txt", "--char", "DIR/char.txt", "--furni", "DIR/furni.txt"};
    ASSERT_EQ(run(room + QStringList{"--state", "DIR/state.json"}), ExitSuccess);
    const int headX = state()["CharX"].toInt() + state()["CharWidth"].toInt() / 2;
    const int headY = state()["CharY"].toInt();
    const QString far = QString("39 ").repeated(20) + "40 40 40 40 40 40 40 40 40 40 ";

    const BubbleViewCase cases[] = {
        {"openedOnTheCharacter", {"--keys", "say:hello"}, true},
        {"followedAWalkFar", {"--keys", far + "say:hello"}, true},
        {"zoomedIn", {"--zoom", "2", "--keys", "say:hello"}, true},
        {"zoomedOut", {"--zoom", "1/4", "--keys", "say:hello"}, true},
        {"aSmallView", {"--view", "320x240", "--keys", "say:hello"}, true},
        // The head at the view's left edge: the bubble moves right, inside the view.
        {"pannedTheHeadToTheLeftEdge", {"--camera", "HEADX-4,HEADY-300", "--keys", "say:hello"}, false},
        // The head near the view's top: no room above, the bubble moves down, inside the view.
        {"pannedTheHeadToTheTop", {"--camera", "HEADX-350,HEADY-20", "--keys", "say:hello"}, false},
        // The head out of the view: the bubble waits at the view's edge nearest to it.
        {"pannedAwayFromTheHead", {"--camera", "HEADX+900,HEADY+900", "--keys", "say:hello"}, false},
        {"theWholeRoom", {"--zoom", "whole", "--keys", "say:hello"}, false},
    };
    for (const BubbleViewCase& c : cases) {
        QStringList arguments = room;
        for (QString argument : c.arguments) {
            for (const auto& [name, value] : {std::pair{"HEADX", headX}, std::pair{"HEADY", headY}}) {
                const QRegularExpression term(QString(name) + "([+-]\\d+)?");
                QRegularExpressionMatch m;
                while ((m = term.match(argument)).hasMatch())
                    argument.replace(m.capturedStart(), m.capturedLength(),
                                     QString::number(value + m.captured(1).toInt()));
            }
            arguments << argument;
        }
        ASSERT_EQ(run(arguments + QStringList{"--render", "DIR/view.png", "--render-overlays",
                                              "DIR/shown.png", "--state", "DIR/state.json"}),
                  ExitSuccess)
            << c.name;
        const QImage view = QImage(path("view.png")).convertToFormat(QImage::Format_RGB32);
        const QImage shown = QImage(path("shown.png")).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), view.size()) << c.name;
        QRect changed;
        for (int y = 0; y < view.height(); ++y)
            for (int x = 0; x < view.width(); ++x)
                if (view.pixel(x, y) != shown.pixel(x, y))
                    changed |= QRect(x, y, 1, 1);
        // Drawn whole: its edge never meets the view's.
        ASSERT_FALSE(changed.isEmpty()) << c.name;
        EXPECT_TRUE(view.rect().adjusted(1, 1, -1, -1).contains(changed)) << c.name;
        if (c.overTheHead) {
            // The head in the view, from the picture's point through the camera and the zoom.
            const QJsonObject s = state();
            const QJsonObject frame = s["View"].toObject();
            const QStringList zoom = frame["Zoom"].toString().split('/');
            const double scale = zoom.size() == 2 ? 1.0 / zoom[1].toInt() : zoom[0].toInt();
            const double x = (s["CharX"].toInt() + s["CharWidth"].toInt() / 2 - frame["X"].toInt()) * scale;
            const double y = (s["CharY"].toInt() - frame["Y"].toInt()) * scale;
            EXPECT_LE(std::abs(changed.center().x() - x), 2) << c.name;
            EXPECT_LE(changed.bottom(), y) << c.name;
            EXPECT_GE(changed.bottom(), y - 3) << c.name;
        }
    }
}

}  // namespace
}  // namespace toval
