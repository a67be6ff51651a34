// The stage as a view over the room picture, through the main window: the view takes the size of the
// stage's drawing area as the window grows and shrinks, keeps the character in sight, and the screen
// shows exactly the part of the picture the view names.
#include <QAction>
#include <QMenu>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest>

#include "ImageLoading.h"
#include "ProgramFixture.h"
#include "StageView.h"
#include "ViewImage.h"
#include "ViewZoom.h"

using namespace toval;

Q_DECLARE_METATYPE(toval::Zoom)

namespace {

// A square room of open floor, `size` cells a side, the character in its middle.
struct SquareRoom {
    QString map, chars, furni;
};

SquareRoom Square(int size) {
    SquareRoom room;
    const int middle = (size + 1) / 2;
    for (int row = 1; row <= size; ++row) {
        room.map += QString(size, 'O') + '\n';
        QString line(size, 'X');
        if (row == middle) {
            line[middle - 1] = 'O';
        }
        room.chars += line + '\n';
        room.furni += QString(size, '0') + '\n';
    }
    return room;
}

}  // namespace

class StageViewTest : public QObject, ShownRoom {
    Q_OBJECT

    Session& session() { return program->session; }
    StageView& stage() { return frmMain->stageView(); }
    QSize areaOf(const QWidget& widget) {
        return widget.size() - QSize(2 * SurfaceView::Border, 2 * SurfaceView::Border);
    }

    // The scroll bars stand over the picture: both pictures compared leave out what lies under them.
    QImage withoutScrollBars(QImage image) {
        QPainter painter(&image);
        // The two bars and the square where they meet.
        for (const QWidget* bar : stage().findChildren<QWidget*>(QRegularExpression("^stageScroll"))) {
            if (bar->isVisible()) {
                painter.fillRect(bar->geometry().translated(-SurfaceView::Border, -SurfaceView::Border),
                                 Qt::magenta);
            }
        }
        return image;
    }
    // The drawing area as the stage view paints it.
    QImage shown() {
        return withoutScrollBars(
            stage()
                .grab()
                .toImage()
                .copy(QRect(QPoint(SurfaceView::Border, SurfaceView::Border), areaOf(stage())))
                .convertToFormat(QImage::Format_RGB32));
    }
    // What the view names: the part of the picture at its camera, from the stage that holds it.
    QImage viewed() {
        const ViewFrame& frame = session().view().frame;
        return withoutScrollBars(ViewImage(
            *program->host.Stage(), ViewScale{frame.cameraX, frame.cameraY, frame.zoom.num, frame.zoom.den},
            QSize(frame.width, frame.height)));
    }
    Area body() {
        const Room& room = session().room();
        return {room.CharX, room.CharY, room.CharX + room.CharWidth, room.CharY + room.CharHeight};
    }
    bool bodyInView() {
        const Area view = PictureRectOf(session().view().frame);
        const Area b = body();
        return b.left >= view.left && b.top >= view.top && b.right <= view.right && b.bottom <= view.bottom;
    }

    void runSquare(int size) {
        const SquareRoom room = Square(size);
        program->SetGrids(room.map, room.chars, room.furni);
        program->Run();
        QCOMPARE(program->host.frmMain(), frmMain);
        QVERIFY(QTest::qWaitForWindowActive(frmMain));
    }

private slots:
    void init() { open(); }
    void cleanup() { close(); }

    // The view is the stage's drawing area, at the first size and at any other; a larger window shows
    // more of a large room, a small room stands in the middle of a larger view; back at the first size
    // every pixel is as it was.
    void theViewTakesTheStagesSize_data() {
        QTest::addColumn<int>("size");  // 0: the default room
        QTest::newRow("the default room") << 0;
        QTest::newRow("a room of 30 x 30") << 30;
    }
    void theViewTakesTheStagesSize() {
        QFETCH(int, size);
        if (size > 0) {
            runSquare(size);
        }
        QCOMPARE(frmMain->size(), QSize(720, 658));
        QCOMPARE(QSize(session().view().frame.width, session().view().frame.height), QSize(701, 549));
        const QImage first = shown();
        QCOMPARE(first, viewed());

        for (const QSize grow : {QSize(180, 90), QSize(500, 300)}) {
            frmMain->resize(QSize(720, 658) + grow);
            QCOMPARE(QSize(session().view().frame.width, session().view().frame.height), areaOf(stage()));
            QCOMPARE(areaOf(stage()), QSize(701, 549) + grow);
            QVERIFY(bodyInView());
            QCOMPARE(shown(), viewed());
        }
        frmMain->resize(720, 658);
        QCOMPARE(QSize(session().view().frame.width, session().view().frame.height), QSize(701, 549));
        QCOMPARE(shown(), viewed());
        if (size == 0) {
            // A room that fits the first stage comes back where it was.
            QCOMPARE(shown(), first);
        }
    }

    // A window made smaller than its first size (a small screen asks for it) keeps the character in
    // sight, and so does a maximised window given back its size.
    void aSmallWindowKeepsTheCharacterInSight() {
        runSquare(181);
        QVERIFY(bodyInView());
        frmMain->PlaceFrame(QRect(0, 0, 420, 330));
        QCOMPARE(frmMain->size(), QSize(420, 330));
        QCOMPARE(QSize(session().view().frame.width, session().view().frame.height), areaOf(stage()));
        QVERIFY(bodyInView());
        QCOMPARE(shown(), viewed());

        // Walks to the right at the small size: the view follows, the screen with it.
        for (int step = 0; step < 6; ++step) {
            QTest::keyClick(&stage(), Qt::Key_Right);
        }
        QTRY_VERIFY(session().room().CharGrid.at(91, 97) == u'O');
        QVERIFY(bodyInView());
        QCOMPARE(shown(), viewed());
    }

    // Thin scroll bars only where the picture is larger than the view; they move the view.
    void scrollBarsOnlyOverALargerPicture() {
        const auto* across = stage().findChild<QScrollBar*>("stageScrollX");
        const auto* down = stage().findChild<QScrollBar*>("stageScrollY");
        QVERIFY(!across->isVisible() && !down->isVisible());
        runSquare(60);
        QVERIFY(across->isVisible() && down->isVisible());
        QCOMPARE(across->height(), 8);
        QCOMPARE(across->value(), session().view().frame.cameraX);
        // Where the two bars meet, their groove's colour, not the picture.
        const auto* corner = stage().findChild<QWidget*>("stageScrollCorner");
        QVERIFY(corner->isVisible());
        QCOMPARE(corner->geometry(), QRect(down->x(), across->y(), down->width(), across->height()));
        QCOMPARE(stage().grab().toImage().pixelColor(corner->geometry().center()), QColor(32, 32, 32));
        const_cast<QScrollBar*>(down)->setValue(down->minimum());
        QCOMPARE(session().view().frame.cameraY, session().view().area.top);
        QCOMPARE(shown(), viewed());
    }

    // The wheel scrolls (Shift+wheel sideways), a middle drag and Space + left drag pan, each by what
    // the pointer moved; a pan pauses the follow, and Home centres the character again.
    void theWheelAndDragsPan() {
        runSquare(60);
        const ViewFrame& frame = session().view().frame;
        const QPoint middle = stage().rect().center();
        const auto wheel = [&](QPoint delta, Qt::KeyboardModifiers modifiers) {
            QWheelEvent event(middle, stage().mapToGlobal(middle), QPoint(), delta, Qt::NoButton, modifiers,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(&stage(), &event);
        };
        QPoint before(frame.cameraX, frame.cameraY);
        wheel(QPoint(0, -120), Qt::NoModifier);  // one notch toward the user: down the picture
        QCOMPARE(QPoint(frame.cameraX, frame.cameraY), before + QPoint(0, 48));
        wheel(QPoint(0, -120), Qt::ShiftModifier);
        QCOMPARE(QPoint(frame.cameraX, frame.cameraY), before + QPoint(48, 48));
        QVERIFY(session().view().followPaused);
        QCOMPARE(shown(), viewed());

        before = QPoint(frame.cameraX, frame.cameraY);
        QTest::mousePress(&stage(), Qt::MiddleButton, {}, middle);
        QTest::mouseMove(&stage(), middle + QPoint(30, 20));
        QTest::mouseRelease(&stage(), Qt::MiddleButton, {}, middle + QPoint(30, 20));
        QCOMPARE(QPoint(frame.cameraX, frame.cameraY), before - QPoint(30, 20));

        before = QPoint(frame.cameraX, frame.cameraY);
        QTest::keyPress(&stage(), Qt::Key_Space);
        QTest::mousePress(&stage(), Qt::LeftButton, {}, middle);
        QTest::mouseMove(&stage(), middle + QPoint(-10, 25));
        QTest::mouseRelease(&stage(), Qt::LeftButton, {}, middle + QPoint(-10, 25));
        QTest::keyRelease(&stage(), Qt::Key_Space);
        QCOMPARE(QPoint(frame.cameraX, frame.cameraY), before - QPoint(-10, 25));
        QVERIFY(!session().IsMouseWalking());  // the drag did not click
        QCOMPARE(shown(), viewed());

        QTest::keyClick(&stage(), Qt::Key_Home);
        QVERIFY(!session().view().followPaused);
        QVERIFY(bodyInView());
        QCOMPARE(shown(), viewed());
    }

    // Ctrl+wheel zooms about the pointer, Ctrl+= and Ctrl+- step about the middle, Ctrl+0 goes back to
    // 1x; at every zoom the screen shows the view, each room pixel a block of whole pixels.
    void zoomKeysAndTheWheel() {
        runSquare(60);
        const ViewFrame& frame = session().view().frame;
        const QPoint at = stage().rect().center() + QPoint(37, -21);
        const QPoint viewPoint = stage().WidgetToView(at);
        const PicturePoint under = ViewToPicture(frame, viewPoint.x(), viewPoint.y());
        QWheelEvent event(at, stage().mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&stage(), &event);
        QCOMPARE(frame.zoom, (Zoom{2, 1}));
        QCOMPARE(ViewToPicture(frame, viewPoint.x(), viewPoint.y()), under);
        QCOMPARE(shown(), viewed());
        const QImage twice = shown();
        // A block of 2 x 2 screen pixels each room pixel.
        const QPoint p =
            stage().WidgetToView(stage().PictureToWidget(QPoint(under.x, under.y)) + QPointF(0.5, 0.5));
        QCOMPARE(twice.pixel(p), twice.pixel(p + QPoint(1, 1)));

        QTest::keyClick(&stage(), Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(frame.zoom, (Zoom{3, 1}));
        QTest::keyClick(&stage(), Qt::Key_Minus, Qt::ControlModifier);
        QTest::keyClick(&stage(), Qt::Key_Minus, Qt::ControlModifier);
        QTest::keyClick(&stage(), Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(frame.zoom, (Zoom{1, 2}));
        QCOMPARE(shown(), viewed());
        QTest::keyClick(&stage(), Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(frame.zoom, (Zoom{1, 1}));
    }

    // At any zoom and after a pan, the outline sits on the tile under the pointer and a click walks
    // there: both go through the view's one projection.
    void clicksAndTheOutlineAtEveryZoom_data() {
        QTest::addColumn<Zoom>("zoom");
        for (const Zoom zoom : StageZoomSteps) {
            QTest::newRow(qPrintable(QString("%1/%2").arg(zoom.num).arg(zoom.den))) << zoom;
        }
    }
    void clicksAndTheOutlineAtEveryZoom() {
        QFETCH(Zoom, zoom);
        runSquare(30);
        const ViewFrame& frame = session().view().frame;
        session().SetZoom(zoom, frame.width / 2, frame.height / 2);
        session().PanBy(13, -7);
        program->host.RefreshStage();
        const Room& room = session().room();
        // The cell right of the character: row 15, column 16; the middle of its diamond.
        const int k = TileIndex(room, 15, 16);
        const QPoint tile(room.TileX.at(k), room.TileY.at(k));
        const QPoint middle = stage().PictureToWidget(tile + QPoint(27, 15)).toPoint();
        QVERIFY(stage().rect().contains(middle));
        QTest::mouseMove(&stage(), middle);
        QCOMPARE(stage().outlinePlace(), std::optional<QPoint>(tile));
        QTest::mouseClick(&stage(), Qt::LeftButton, {}, middle);
        QTRY_VERIFY(room.CharGrid.at(15, 16) == u'O');
    }

    // The Options label opens a menu of the zoom steps, "Whole room" and "Follow the character"; the
    // whole room shows the room scaled into the view, and the menu marks what the view does.
    void theOptionsMenu() {
        runSquare(60);
        QMenu& menu = frmMain->optionsMenu();
        QStringList texts;
        for (const QAction* action : menu.actions()) {
            if (!action->isSeparator()) {
                texts << action->text();
            }
        }
        for (const char* text : {"1/4", "1/2", "1\u00d7", "2\u00d7", "Whole room", "Follow the character"}) {
            QVERIFY2(texts.contains(QString::fromUtf8(text)), text);
        }
        auto* label = frmMain->findChild<QWidget*>("mnuOptions");
        QTest::mouseClick(label, Qt::LeftButton);
        QTRY_VERIFY(menu.isVisible());
        menu.hide();

        QAction* whole = frmMain->findChild<QAction*>("actWholeRoom");
        whole->trigger();
        QVERIFY(session().view().wholeRoom);
        QVERIFY(whole->isChecked());
        // The whole picture, smaller than the view in one way at least, black around it.
        const QImage overview = shown();
        QCOMPARE(overview.pixelColor(0, 0), QColor(Qt::black));
        QVERIFY(overview != QImage(overview.size(), overview.format()));
        QTest::keyClick(&stage(), Qt::Key_0, Qt::ControlModifier);
        QVERIFY(!session().view().wholeRoom);
        QVERIFY(frmMain->findChild<QAction*>("actZoom1")->isChecked());

        QAction* follow = frmMain->findChild<QAction*>("actFollow");
        QVERIFY(follow->isChecked());
        follow->trigger();
        QVERIFY(!session().view().followOn);
    }

    // A click on the whole room shows that place at the zoom the view had, centred, the follow paused
    // as after a pan; a click on the black around the room does nothing.
    void aClickOnTheWholeRoomGoesThere() {
        runSquare(60);
        frmMain->findChild<QAction*>("actWholeRoom")->trigger();
        const View& view = session().view();
        const QSize size(view.frame.width, view.frame.height);
        const QRect place = OverviewPlace(view.area, size);
        QVERIFY(place.top() > 0);  // the room is wider than the view: black above and below it
        const QPoint origin = stage().deviceArea().topLeft();
        QTest::mouseClick(&stage(), Qt::LeftButton, {}, origin + QPoint(size.width() / 2, 0));
        QVERIFY(view.wholeRoom);

        const QPoint at = place.topLeft() + QPoint(place.width() / 3, place.height() / 2);
        const QPoint target = *OverviewToPicture(view.area, size, at);
        QTest::mouseClick(&stage(), Qt::LeftButton, {}, origin + at);
        QVERIFY(!view.wholeRoom);
        QVERIFY(view.followPaused);
        QCOMPARE(view.frame.zoom, (Zoom{1, 1}));
        const Area shown = PictureRectOf(view.frame);
        QVERIFY(std::abs((shown.left + shown.right) / 2 - target.x()) <= 1);
        QVERIFY(std::abs((shown.top + shown.bottom) / 2 - target.y()) <= 1);
    }

    // A walk at 2x repaints the part of the screen it changed, not the whole view.
    void aWalkRepaintsWhatItChanged() {
        runSquare(60);
        const ViewFrame& frame = session().view().frame;
        session().SetZoom(Zoom{2, 1}, frame.width / 2, frame.height / 2);
        program->host.RefreshStage();
        struct Recorder : QObject {
            QRegion painted;
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::Paint) {
                    painted += static_cast<QPaintEvent*>(event)->region();
                }
                return false;
            }
        } recorder;
        QCoreApplication::processEvents();  // what was asked for before the walk
        stage().installEventFilter(&recorder);
        QTest::keyClick(&stage(), Qt::Key_Left);
        stage().removeEventFilter(&recorder);
        QVERIFY(!recorder.painted.isEmpty());
        // A body and its frames, twice as large: far less than the view.
        const QRect bounds = recorder.painted.boundingRect();
        QVERIFY2(bounds.width() * 3 < stage().width() && bounds.height() * 3 < stage().height() * 2,
                 qPrintable(QString("painted %1 x %2").arg(bounds.width()).arg(bounds.height())));
        QCOMPARE(shown(), viewed());
    }
};

QTEST_MAIN(StageViewTest)
#include "StageViewTest.moc"
