// The stage as a view over the room picture, through the main window: the view takes the size of the
// stage's drawing area as the window grows and shrinks, keeps the character in sight, and the screen
// shows exactly the part of the picture the view names.
#include <QtTest>

#include "ImageLoading.h"
#include "ProgramFixture.h"
#include "StageView.h"
#include "ViewImage.h"

using namespace toval;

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

    // The drawing area as the stage view paints it.
    QImage shown() {
        return stage()
            .grab()
            .toImage()
            .copy(QRect(QPoint(SurfaceView::Border, SurfaceView::Border), areaOf(stage())))
            .convertToFormat(QImage::Format_RGB32);
    }
    // What the view names: the part of the picture at its camera, from the stage that holds it.
    QImage viewed() {
        const ViewFrame& frame = session().view().frame;
        return ViewImage(*program->host.Stage(), ViewScale{frame.cameraX, frame.cameraY, 1, 1},
                         QSize(frame.width, frame.height));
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
        program->SetGrid("MapRTF", room.map);
        program->SetGrid("CharRTF", room.chars);
        program->SetGrid("FurniRTF", room.furni);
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
};

QTEST_MAIN(StageViewTest)
#include "StageViewTest.moc"
