// The mouse on the stage, through real mouse and key events: the outline of the tile under the pointer,
// drawn on the screen only, and walks by mouse, each move as its keys would make it.
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPointer>
#include <QtTest>
#include <algorithm>
#include <cmath>

#include "ImageLoading.h"
#include "Keys.h"
#include "PathFinding.h"
#include "Picking.h"
#include "ProgramFixture.h"
#include "ScreenlessHost.h"
#include "Sprites.h"
#include "StageView.h"
#include "TileOutline.h"

using namespace toval;

namespace {

// The same room driven through the engine alone, on the program's own sprites.
struct Mirror {
    ScreenlessHost host;
    Session session{host};

    explicit Mirror(const SpriteSet& sprites) : host(sprites) { session.PressRun(); }
    void Click(QPoint at) {
        session.Click(at.x(), at.y());
        while (session.StepMouseWalk()) {
        }
    }
};

// The paint events of a widget: the region each one painted.
struct PaintRecorder : QObject {
    QRegion painted;
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
            ++paints;
        }
        return false;
    }
};

}  // namespace

class StageMouseTest : public QObject, ShownRoom {
    Q_OBJECT

    Room& room() { return program->session.room(); }
    StageView& stage() { return frmMain->stageView(); }
    Surface& surface() { return *program->host.Stage(); }
    QString caption() { return frmMain->findChild<QWidget*>("formcaption")->property("text").toString(); }

    // The top left of a cell's tile, and the middle of its diamond, as points of the drawing area.
    QPoint tileOf(int row, int column) {
        const int k = TileIndex(room(), row, column);
        return {room().TileX.at(k), room().TileY.at(k)};
    }
    QPoint middleOf(int row, int column) { return tileOf(row, column) + QPoint(26, 14); }
    // A point of the stage's drawing area as a point of the window, and of the stage widget.
    QPoint inWindow(QPoint at) { return stage().mapTo(frmMain, inStage(at)); }
    static QPoint inStage(QPoint at) { return at + QPoint(SurfaceView::Border, SurfaceView::Border); }

    void pointAt(QPoint at) { QTest::mouseMove(frmMain, inWindow(at)); }
    void click(QPoint at) { QTest::mouseClick(frmMain->windowHandle(), Qt::LeftButton, {}, inWindow(at)); }
    void key(bool press, Qt::Key code) {
        QTest::simulateEvent(frmMain->windowHandle(), press, code, {}, QString(), false);
    }

    // The stage on the screen: its drawing area as the stage view paints it.
    QImage shown() {
        return stage()
            .grab()
            .toImage()
            .copy(QRect(inStage({0, 0}), QSize(StageAreaWidth, StageAreaHeight)))
            .convertToFormat(QImage::Format_RGB32);
    }
    QImage surfacePicture() { return ImageOfSurface(surface()).convertToFormat(QImage::Format_RGB32); }

    // The room, its caption and its pictures equal the engine's alone.
    void compareWith(Mirror& mirror) {
        QCOMPARE(room().CharGrid, mirror.session.room().CharGrid);
        QCOMPARE(room().CharX, mirror.session.room().CharX);
        QCOMPARE(room().CharY, mirror.session.room().CharY);
        QCOMPARE(room().Facing, mirror.session.room().Facing);
        QCOMPARE(room().IsDrinking, mirror.session.room().IsDrinking);
        QCOMPARE(caption(), QString::fromStdString(mirror.host.caption()));
        QVERIFY(surface() == *mirror.host.Stage());
        QVERIFY(*program->host.Snapshot() == *mirror.host.Snapshot());
    }

private slots:
    void init() { open(); }
    void cleanup() { close(); }

    // The outline follows the pointer over the floor, from tile to tile, and goes off the floor and
    // off the stage; the stage's surface and snapshot never hold it.
    void theOutlineMarksTheTileUnderThePointer() {
        const Surface stageBefore = surface();
        const Surface snapshotBefore = *program->host.Snapshot();
        const QImage outline = TileOutline(program->host.Sprites().PicTile1Mask);

        pointAt(middleOf(3, 3));
        QCOMPARE(stage().outlinePlace(), std::optional<QPoint>(tileOf(3, 3)));
        const QImage screen = shown();
        const QImage picture = surfacePicture();
        int outlined = 0;
        for (int y = 0; y < outline.height(); ++y) {
            for (int x = 0; x < outline.width(); ++x) {
                const QPoint at = tileOf(3, 3) + QPoint(x, y);
                const QColor expected =
                    outline.pixelColor(x, y).alpha() != 0 ? outline.pixelColor(x, y) : picture.pixelColor(at);
                QCOMPARE(screen.pixelColor(at), expected);
                outlined += outline.pixelColor(x, y).alpha() != 0;
            }
        }
        QVERIFY(outlined > 300);
        // The diamond's tips are on its outer dark line, the light line just inside them.
        QCOMPARE(screen.pixelColor(tileOf(3, 3) + QPoint(26, 0)), TileOutlineDark);
        QCOMPARE(screen.pixelColor(tileOf(3, 3) + QPoint(0, 14)), TileOutlineDark);
        QCOMPARE(screen.pixelColor(tileOf(3, 3) + QPoint(26, 1)), TileOutlineLight);
        QCOMPARE(screen.pixelColor(tileOf(3, 3) + QPoint(1, 14)), TileOutlineLight);

        pointAt(middleOf(3, 4));
        QCOMPARE(stage().outlinePlace(), std::optional<QPoint>(tileOf(3, 4)));
        // Over a cell without floor (the default room has none at row 9, column 10), then off the stage.
        pointAt(middleOf(9, 10));
        QCOMPARE(stage().outlinePlace(), std::nullopt);
        QCOMPARE(shown(), surfacePicture());
        pointAt(middleOf(3, 3));
        QVERIFY(stage().outlinePlace().has_value());
        QTest::mouseMove(frmMain, QPoint(300, 10));  // the title bar
        QTRY_COMPARE(stage().outlinePlace(), std::nullopt);
        QCOMPARE(shown(), surfacePicture());

        QVERIFY(surface() == stageBefore);
        QVERIFY(*program->host.Snapshot() == snapshotBefore);
    }

    // On each of the six floor tiles, one of the outline's two lines stands out from every colour of
    // the tile under it: a contrast ratio of 4.5 or more, as the web's accessibility guidelines ask
    // of text (from 1, the same, to 21, black on white).
    void theOutlineStandsOutOnEveryTile() {
        const auto luminance = [](const QColor& c) {
            const auto channel = [](double v) {
                return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
        };
        const auto contrast = [&](const QColor& a, const QColor& b) {
            const double la = luminance(a);
            const double lb = luminance(b);
            return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
        };
        const QImage outline = TileOutline(program->host.Sprites().PicTile1Mask);
        for (const TileOption& option : TileOptions) {
            const QImage tile = QImage(SpritePath(option.picture)).convertToFormat(QImage::Format_RGB32);
            QCOMPARE(tile.size(), outline.size());
            double weakest = 21;
            for (int y = 0; y < tile.height(); ++y) {
                for (int x = 0; x < tile.width(); ++x) {
                    if (MaskCovers(program->host.Sprites().PicTile1Mask, x, y)) {
                        const QColor under = tile.pixelColor(x, y);
                        weakest = std::min(weakest, std::max(contrast(TileOutlineDark, under),
                                                             contrast(TileOutlineLight, under)));
                    }
                }
            }
            QVERIFY2(weakest >= 4.5, qPrintable(QString("%1: %2").arg(option.caption).arg(weakest)));
        }
    }

    // From one tile to the next only the two tiles' rectangles are painted.
    void movingThePointerRepaintsOnlyTheTwoTiles() {
        pointAt(middleOf(3, 3));
        QCoreApplication::processEvents();
        PaintRecorder recorder;
        stage().installEventFilter(&recorder);
        pointAt(middleOf(4, 3));
        QTRY_VERIFY(recorder.paints > 0);
        const QRegion tiles = QRegion(QRect(inStage(tileOf(3, 3)), QSize(54, 30))) +
                              QRegion(QRect(inStage(tileOf(4, 3)), QSize(54, 30)));
        QCOMPARE(recorder.painted, tiles);
        // Within the same tile, nothing is painted.
        recorder.painted = QRegion();
        recorder.paints = 0;
        pointAt(middleOf(4, 3) + QPoint(5, 2));
        QCoreApplication::processEvents();
        QCOMPARE(recorder.paints, 0);
        stage().removeEventFilter(&recorder);
    }

    // A click walks there, the first move at once and the others at a pace a person can follow, and
    // ends as the engine alone ends with the same click. The click still takes the keyboard.
    void aClickWalksThereAtAPace() {
        QTest::mouseClick(frmMain->findChild<QWidget*>("txtMessage"), Qt::LeftButton);
        QElapsedTimer clock;
        clock.start();
        click(middleOf(3, 3));
        QCOMPARE(QApplication::focusWidget(), &stage());
        // Down, Right, then Right+Down: three moves.
        QCOMPARE(caption(), QString("Y=2 X=1"));
        QVERIFY(program->session.IsMouseWalking());
        QTRY_VERIFY_WITH_TIMEOUT(!program->session.IsMouseWalking(), 5000);
        QVERIFY2(clock.elapsed() >= 240, "two moves follow the first, an eighth of a second apart");
        QCOMPARE(caption(), QString("Y=3 X=3"));
        Mirror mirror(program->host.Sprites());
        mirror.Click(middleOf(3, 3));
        compareWith(mirror);
    }

    // A drink machine: to the free cell in front of it, a turn to face it, and a drink.
    void aClickOnADrinkMachineDrinks() {
        click(middleOf(6, 2));
        QTRY_VERIFY_WITH_TIMEOUT(!program->session.IsMouseWalking(), 10000);
        QCOMPARE(caption(), QString("Y=6 X=3"));
        QCOMPARE(room().Facing, std::int32_t(FacingLeft));
        QCOMPARE(room().IsDrinking, True);
        Mirror mirror(program->host.Sprites());
        mirror.Click(middleOf(6, 2));
        compareWith(mirror);
    }

    // An arrow key stops the walk after the move under way and keeps its own behaviour: its release
    // walks one cell.
    void aKeyStopsTheWalk() {
        click(middleOf(8, 7));
        QCOMPARE(caption(), QString("Y=2 X=1"));
        key(true, Qt::Key_Right);
        QVERIFY(!program->session.IsMouseWalking());
        key(false, Qt::Key_Right);
        QTest::qWait(300);
        QCOMPARE(caption(), QString("Y=2 X=2"));
        Mirror mirror(program->host.Sprites());
        mirror.session.Click(middleOf(8, 7).x(), middleOf(8, 7).y());
        mirror.session.StepMouseWalk();
        mirror.session.PressKey(KeyCode::Right);
        mirror.session.ReleaseKey();
        compareWith(mirror);
    }

    // A key that goes down during a move is dropped, as during any action, and still stops the walk.
    void aKeyDuringAMoveIsDroppedAndStopsTheWalk() {
        bool sent = false;
        program->host.pump().onYield = [&] {
            if (!sent && room().IsWalking != False) {
                sent = true;
                key(true, Qt::Key_Up);
            }
        };
        click(middleOf(8, 7));
        program->host.pump().onYield = nullptr;
        QVERIFY(sent);
        QCOMPARE(caption(), QString("Y=2 X=1"));
        QVERIFY(!program->session.IsMouseWalking());
        QVERIFY(frmMain->keyBuffer().empty());
        key(false, Qt::Key_Up);
        QTest::qWait(300);
        QCOMPARE(caption(), QString("Y=2 X=1"));
        QCOMPARE(room().Facing, std::int32_t(FacingDown));
    }

    // "Run" and the close of the main window stop the walk; a new click sets off afresh.
    void runCloseAndANewClick() {
        click(middleOf(8, 7));
        click(middleOf(2, 3));
        QTRY_VERIFY_WITH_TIMEOUT(!program->session.IsMouseWalking(), 5000);
        QCOMPARE(caption(), QString("Y=2 X=3"));

        click(middleOf(8, 7));
        program->Run();
        QVERIFY(!program->session.IsMouseWalking());
        QTest::qWait(300);
        QCOMPARE(CharacterCell(room()), std::optional<GridCell>(GridCell{1, 1}));

        click(middleOf(8, 7));
        QPointer<MainWindow> window = frmMain;
        frmMain->close();
        QVERIFY(!program->session.IsMouseWalking());
        QTRY_VERIFY(window.isNull());
        frmMain = nullptr;
    }
};

QTEST_MAIN(StageMouseTest)
#include "StageMouseTest.moc"
