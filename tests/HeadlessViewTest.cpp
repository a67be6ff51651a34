#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace toval {
namespace {

// The view's options of the headless program, run as a script runs it.
struct HeadlessView : ::testing::Test {
    QTemporaryDir folder;
    int exitCode = -1;
    QString err;

    QString path(const QString& name) const { return folder.filePath(name); }

    // Runs the program with "DIR" in the arguments standing for the test's folder.
    void run(QStringList arguments) {
        for (QString& argument : arguments)
            argument.replace("DIR", folder.path());
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(name);
        process.setProcessEnvironment(environment);
        process.start(TOVAL_ENGINE_PATH, QStringList{"--headless"} + arguments);
        ASSERT_TRUE(process.waitForFinished(120000));
        exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        err = QString::fromUtf8(process.readAllStandardError());
    }

    // A room file of a square of open floor with furniture here and there, the character in the middle.
    QString squareRoom(int size, bool furnished = true) {
        QStringList map, chars, furniture;
        for (int row = 1; row <= size; ++row) {
            map << QString(size, 'O');
            QString c(size, 'X');
            QString f(size, '0');
            for (int column = 1; column <= size; ++column)
                if (furnished && (row * 7 + column * 3) % 13 == 0)
                    f[column - 1] = (row + column) % 2 == 0 ? 'I' : 'D';
            if (row == size / 2) {
                c[size / 2 - 1] = 'O';
                f[size / 2 - 1] = '0';
            }
            chars << c;
            furniture << f;
        }
        const auto list = [](const QStringList& lines) { return "[\"" + lines.join("\",\"") + "\"]"; };
        const QString text = "{\"format\":\"toval-room\",\"version\":1,\"map\":" + list(map) +
                             ",\"char\":" + list(chars) + ",\"furniture\":" + list(furniture) +
                             ",\"wallpaper\":\"120,60,40\",\"tile\":\"Green Tile\"}";
        const QString file = path(QString("square%1%2.tovalroom").arg(size).arg(furnished ? "" : "-empty"));
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text.toUtf8());
        return file;
    }

    QJsonObject view(const QString& stateFile) const {
        QFile file(stateFile);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QJsonDocument::fromJson(file.readAll()).object()["View"].toObject();
    }
};

// The default room fits the first stage: its view is that stage, and the whole room picture is the
// same picture.
TEST_F(HeadlessView, ARoomThatFitsIsShownOnTheFirstStage) {
    run({"--render", "DIR/view.png", "--render-room", "DIR/room.png", "--state", "DIR/state.json"});
    ASSERT_EQ(exitCode, 0) << err.toStdString();
    EXPECT_EQ(view(path("state.json")),
              (QJsonObject{{"X", 0}, {"Y", 0}, {"Width", 701}, {"Height", 549}, {"Zoom", "1"}}));
    const QImage view(path("view.png"));
    EXPECT_EQ(view.size(), QSize(701, 549));
    EXPECT_EQ(view.convertToFormat(QImage::Format_RGB32),
              QImage(path("room.png")).convertToFormat(QImage::Format_RGB32));
}

// A larger room: the view is a window onto the whole room picture, at any size and camera, and a zoom
// of 2 shows each room pixel as a block of 2 x 2.
TEST_F(HeadlessView, TheViewIsAPartOfTheWholeRoomPicture) {
    const QString room = squareRoom(30);
    run({"--room", room, "--render-room", "DIR/room.png", "--state", "DIR/opened.json"});
    ASSERT_EQ(exitCode, 0) << err.toStdString();
    const QImage whole = QImage(path("room.png")).convertToFormat(QImage::Format_RGB32);
    const QJsonObject opened = view(path("opened.json"));
    EXPECT_EQ(opened["Width"].toInt(), 701);
    ASSERT_GT(whole.width(), 701);

    run({"--room", room, "--view", "300x200", "--camera", "100,50", "--render", "DIR/one.png", "--state",
         "DIR/one.json"});
    ASSERT_EQ(exitCode, 0) << err.toStdString();
    const QJsonObject one = view(path("one.json"));
    EXPECT_EQ(one, (QJsonObject{{"X", 100}, {"Y", 50}, {"Width", 300}, {"Height", 200}, {"Zoom", "1"}}));
    run({"--room", room, "--view", "600x400", "--zoom", "2", "--camera", "100,50", "--render",
         "DIR/two.png"});
    ASSERT_EQ(exitCode, 0) << err.toStdString();
    const QImage atOne = QImage(path("one.png")).convertToFormat(QImage::Format_RGB32);
    const QImage atTwo = QImage(path("two.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(atOne.size(), QSize(300, 200));
    ASSERT_EQ(atTwo.size(), QSize(600, 400));
    // The whole picture's top left is the least picture point the room reaches, which the view at the
    // picture's top left corner names.
    run({"--room", room, "--camera", "-100000,-100000", "--state", "DIR/corner.json"});
    const QJsonObject corner = view(path("corner.json"));
    const int originX = corner["X"].toInt();
    const int originY = corner["Y"].toInt();
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 300; ++x) {
            ASSERT_EQ(atOne.pixel(x, y), whole.pixel(100 - originX + x, 50 - originY + y)) << x << "," << y;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    ASSERT_EQ(atTwo.pixel(2 * x + dx, 2 * y + dy), atOne.pixel(x, y)) << x << "," << y;
        }
    }
}

// A walk takes the view along, and "whole" scales the whole room into the view.
TEST_F(HeadlessView, TheViewFollowsAWalkAndShowsTheWholeRoom) {
    const QString room = squareRoom(30, false);
    run({"--room", room, "--state", "DIR/before.json"});
    run({"--room", room, "--keys", "39 39 39 39 39 39 39 39 39 39 39 39", "--state", "DIR/after.json"});
    ASSERT_EQ(exitCode, 0) << err.toStdString();
    // Twelve cells right and down the picture: the view went along, down and right.
    EXPECT_GT(view(path("after.json"))["X"].toInt(), view(path("before.json"))["X"].toInt());
    EXPECT_GT(view(path("after.json"))["Y"].toInt(), view(path("before.json"))["Y"].toInt());

    run({"--room", room, "--zoom", "whole", "--view", "400x300", "--render", "DIR/whole.png", "--state",
         "DIR/whole.json"});
    ASSERT_EQ(exitCode, 0) << err.toStdString();
    EXPECT_EQ(view(path("whole.json"))["Zoom"].toString(), "whole");
    const QImage overview = QImage(path("whole.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(overview.size(), QSize(400, 300));
    // The floor's green fills the middle; the corners are black.
    EXPECT_GT(qGreen(overview.pixel(200, 170)), 100);
    EXPECT_EQ(overview.pixel(0, 299), qRgb(0, 0, 0));
}

// Bad values of the view's options are usage errors with their reason; a room picture too large for a
// PNG picture is refused with its size, and no file is left.
struct BadViewCase {
    const char* name;
    QStringList arguments;
    int exitCode;
    const char* reason;
};

class BadView : public HeadlessView, public ::testing::WithParamInterface<BadViewCase> {};

TEST_P(BadView, IsRefusedWithItsReason) {
    const BadViewCase& c = GetParam();
    QStringList arguments = c.arguments;
    if (arguments.contains("LINE")) {
        QFile out(path("line.tovalroom"));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("{\"format\":\"toval-room\",\"version\":1,\"map\":[\"" + QByteArray(32767, 'O') +
                  "\"],\"char\":[\"O" + QByteArray(32766, 'X') + "\"],\"furniture\":[\"" +
                  QByteArray(32767, '0') + "\"],\"wallpaper\":\"1,2,3\",\"tile\":\"Gray Tile\"}");
        out.close();
        arguments.replaceInStrings("LINE", path("line.tovalroom"));
    }
    run(arguments);
    EXPECT_EQ(exitCode, c.exitCode);
    EXPECT_TRUE(err.contains(c.reason)) << err.toStdString();
    EXPECT_FALSE(QFile::exists(path("out.png")));
    EXPECT_FALSE(QFile::exists(path("out.png.part")));
}

INSTANTIATE_TEST_SUITE_P(
    HeadlessView, BadView,
    ::testing::Values(BadViewCase{"ViewWithoutHeight", {"--view", "300"}, 2, "--view takes a size as WxH"},
                      BadViewCase{"EmptyView", {"--view", "0x200"}, 2, "--view takes a size as WxH"},
                      BadViewCase{
                          "ZoomOfFive", {"--zoom", "5"}, 2, "--zoom takes 1, 2, 3, 4, 1/2, 1/4 or whole"},
                      BadViewCase{"CameraOfLetters", {"--camera", "a,b"}, 2, "--camera takes a point"},
                      BadViewCase{"RoomPictureOverThePngLimit",
                                  {"--room", "LINE", "--render-room", "DIR/out.png"},
                                  2,
                                  "the room picture is 852272 x 426348 pixels"}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace toval
