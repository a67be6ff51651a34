#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "Loading.h"

namespace toval {
namespace {

// The program itself, run the way a script runs it, with no display to be found.
struct Command {
    int exitCode = -1;
    QString out;
    QString err;
};

Command RunProgram(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    process.setProcessEnvironment(environment);
    process.start(TOVAL_ENGINE_PATH, arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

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
    EXPECT_EQ(run.err.trimmed(), MismatchMessage);
}

TEST(HeadlessCommand, ABadCommandLineExitsWith2AndOneLine) {
    const Command run = RunProgram({"--headless", "--tile", "7"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err.count('\n'), 1);
    EXPECT_TRUE(run.err.contains("--tile")) << run.err.toStdString();
}

TEST(HeadlessCommand, HelpDescribesEveryOption) {
    const Command run = RunProgram({"--headless", "--help"});
    EXPECT_EQ(run.exitCode, 0);
    for (const char* option : {"--map", "--char", "--furni", "--color", "--tile", "--render", "--state"}) {
        EXPECT_TRUE(run.out.contains(option)) << option;
    }
}

}  // namespace
}  // namespace toval
