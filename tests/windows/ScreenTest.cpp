// The windows on a real X server with a window manager, at one screen size and display scale (set by
// on-x-server.sh, which ctest runs this test under): where "Run" puts them, where a remembered place
// brings the main window back, and the main window's own frame, resized and maximised with the mouse
// as a person would, through the server's pointer (xdotool).
#include <QClipboard>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QtTest>

#include "ProgramFixture.h"
#include "Remembered.h"
#include "StageView.h"
#include "ViewZoom.h"
#include "WindowPlacement.h"

using namespace toval;

namespace {

// Moves the server's pointer and presses its buttons: "mousemove X Y", "mousedown 1" and so on, at
// device pixels of the screen.
void pointer(const QStringList& commands) {
    QStringList arguments;
    for (const QString& command : commands) {
        arguments << command.split(' ') << "sleep"
                  << "0.1";
    }
    QCOMPARE(QProcess::execute("xdotool", arguments), 0);
}

// A point of the desktop, in the program's units, as the server's device pixels.
QString at(QPoint point) {
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    return QString("mousemove %1 %2").arg(qRound(point.x() * ratio)).arg(qRound(point.y() * ratio));
}

}  // namespace

class ScreenTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestProgram> program;

    SettingsWindow& settings() { return program->frmSettings; }
    QRect area() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    QRect runButton() {
        const auto* run = program->settingsControl<QPushButton>("Command1");
        return QRect(run->mapToGlobal(QPoint(0, 0)), run->size());
    }
    QRect settingsTop() {
        const QRect frame = settings().frameGeometry();
        const QMenuBar* bar = settings().menuBar();
        return QRect(frame.topLeft(),
                     QPoint(frame.right(), bar->mapToGlobal(QPoint(0, bar->height() - 1)).y()));
    }
    // Runs the room, and waits until the window manager has framed and placed the main window.
    MainWindow& run() {
        MainWindow& main = program->RunRoom();
        QTest::qWait(300);
        return main;
    }

private slots:
    void init() {
        program = std::make_unique<TestProgram>();
        QVERIFY(QTest::qWaitForWindowExposed(&settings()));
        QTest::qWait(300);
    }
    void cleanup() { program.reset(); }

    // The settings window opens wholly on the screen, its title bar included; on a screen smaller
    // than it its client area scrolls, so that every control, "Run" last, can be brought into sight.
    void theSettingsWindowOpensOnTheScreen() {
        QTRY_VERIFY_WITH_TIMEOUT(area().contains(settings().frameGeometry()), 3000);
        QVERIFY(settings().frameGeometry().top() < settings().geometry().top());
        auto* scroller = settings().findChild<QScrollArea*>("clientScroller");
        QVERIFY(scroller);
        scroller->ensureWidgetVisible(program->settingsControl<QPushButton>("Command1"));
        const QRect viewport(scroller->viewport()->mapToGlobal(QPoint(0, 0)), scroller->viewport()->size());
        QVERIFY(viewport.contains(runButton()));
        QVERIFY(area().contains(runButton()));
    }

    // At "Run": both windows wholly on the screen, the main window clear of the settings window's
    // title bar, menu bar and "Run"; side by side where the screen has room for both.
    void runPlacesTheWindows() {
        qInfo() << "screen" << QGuiApplication::primaryScreen()->geometry() << "available" << area()
                << "ratio" << QGuiApplication::primaryScreen()->devicePixelRatio();
        MainWindow& main = run();
        const QRect mainFrame = main.frameGeometry();
        const QRect settingsFrame = settings().frameGeometry();
        qInfo() << "settings" << settingsFrame << "main" << mainFrame;
        QVERIFY(area().contains(mainFrame));
        QVERIFY(!mainFrame.intersects(settingsTop()));
        QVERIFY(!mainFrame.intersects(runButton()));
        if (settingsFrame.width() + WindowGap + main.minimumWidth() <= area().width() &&
            main.minimumHeight() <= area().height()) {
            QVERIFY(!mainFrame.intersects(settingsFrame));
            QCOMPARE(mainFrame.top(),
                     std::clamp(settingsFrame.top(), area().top(), area().bottom() + 1 - mainFrame.height()));
        }
        // Every pixel of the stage can be reached: the stage lies on the screen.
        const QRect stage(main.stageView().mapToGlobal(QPoint(0, 0)), main.stageView().size());
        QVERIFY(area().contains(stage));
    }

    // A place kept from a larger screen, or from a screen since taken away, comes back on this one.
    void aRememberedPlaceOffTheScreenComesOnto() {
        RememberPlace(WindowName::Main, area().bottomRight() + QPoint(400, 300));
        MainWindow& main = run();
        QVERIFY(area().contains(main.frameGeometry()));
        QVERIFY(!main.frameGeometry().intersects(runButton()));
    }

    // The main window's own corner, dragged by the server's pointer: the window and its stage grow by
    // as much, the chat line stays at the bottom, and the window never becomes smaller than at first.
    void theFrameResizesTheWindow() {
        MainWindow& main = run();
        main.move(area().topLeft());
        QTest::qWait(300);
        const QSize before = main.size();
        const QSize stageBefore = main.stageView().size();
        const QPoint grow(80, 50);
        if (main.width() + grow.x() > area().width() || main.height() + grow.y() > area().height()) {
            QSKIP("the screen has no room for a larger window");
        }
        const auto dragCorner = [&](QPoint by) {
            const QPoint corner = main.frameGeometry().bottomRight() - QPoint(1, 1);
            pointer({at(corner), "mousedown 1", at(corner + by / 2), at(corner + by), "mouseup 1"});
            QTest::qWait(300);
        };
        dragCorner(grow);
        const QSize grown = main.size() - before;
        // The pointer moves in device pixels: the window follows to within one of the program's units.
        QVERIFY2(std::abs(grown.width() - grow.x()) <= 1 && std::abs(grown.height() - grow.y()) <= 1,
                 qPrintable(QString("grew by %1 x %2").arg(grown.width()).arg(grown.height())));
        QCOMPARE(main.stageView().size(), stageBefore + grown);
        // The view over the room is the stage's drawing area at its new size, in screen pixels.
        const ViewFrame& view = program->session.view().frame;
        QCOMPARE(QSize(view.width, view.height), main.stageView().deviceArea().size());
        const QWidget* chat = main.findChild<QWidget*>("txtMessage");
        QCOMPARE(chat->geometry().bottom(), main.height() - 1 - (658 - 631));

        // Back past the first size: it stops there.
        dragCorner(-grow - QPoint(60, 40));
        QCOMPARE(main.size(), before);
        QCOMPARE(main.stageView().size(), stageBefore);
        QCOMPARE(QSize(view.width, view.height), main.stageView().deviceArea().size());
    }

    // A room larger than the stage opens at 1x in whole screen pixels, and a drag with the middle
    // button, through the server's pointer, moves its picture with the pointer.
    void aMiddleDragPansTheView() {
        QString map, chars, furni;
        for (int row = 1; row <= 40; ++row) {
            map += QString(40, 'O') + '\n';
            chars += (row == 20 ? QString(19, 'X') + 'O' + QString(20, 'X') : QString(40, 'X')) + '\n';
            furni += QString(40, '0') + '\n';
        }
        program->SetGrids(map, chars, furni);
        MainWindow& main = run();
        const ViewFrame& frame = program->session.view().frame;
        const qreal ratio = main.stageView().devicePixelRatioF();
        QCOMPARE(frame.zoom, DeviceZoom(Zoom{1, 1}, ratio));
        QCOMPARE(QSize(frame.width, frame.height), main.stageView().deviceArea().size());

        // On a small screen the windows overlap: the main window in front, so the drag meets the stage
        // and never a grid box of the settings window (where the middle button pastes).
        main.raise();
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QTest::qWait(300);
        const QPoint before(frame.cameraX, frame.cameraY);
        const QPoint middle = main.stageView().mapToGlobal(main.stageView().rect().center());
        QCOMPARE(QApplication::widgetAt(middle), &main.stageView());
        const QPoint by(40, 30);
        pointer({at(middle), "mousedown 2", at(middle + by / 2), at(middle + by), "mouseup 2"});
        QTest::qWait(200);
        // The screen pixels the pointer moved, as room pixels at the zoom.
        const QPoint device(qRound((middle.x() + by.x()) * ratio) - qRound(middle.x() * ratio),
                            qRound((middle.y() + by.y()) * ratio) - qRound(middle.y() * ratio));
        const QPoint moved = before - QPoint(frame.cameraX, frame.cameraY);
        QVERIFY2(std::abs(moved.x() - device.x() / frame.zoom.num) <= 1 &&
                     std::abs(moved.y() - device.y() / frame.zoom.num) <= 1,
                 qPrintable(QString("moved %1, %2 for %3, %4 screen pixels")
                                .arg(moved.x())
                                .arg(moved.y())
                                .arg(device.x())
                                .arg(device.y())));
        QVERIFY(program->session.view().followPaused);
    }

    // A double click on the title text maximises the window; another gives it back its size.
    void aDoubleClickOnTheTitleMaximises() {
        MainWindow& main = run();
        const QRect before = main.geometry();
        const QWidget* title = main.findChild<QWidget*>("formcaption");
        const QPoint middle = title->mapToGlobal(title->rect().center());
        // A loaded server may space the two clicks past the double-click interval, and then the
        // window rightly stays as it is; a user would click twice again, and so does the test.
        for (int attempt = 0; attempt < 3 && !main.isMaximized(); ++attempt) {
            pointer({at(middle), "click --repeat 2 --delay 80 1"});
            if (QTest::qWaitFor([&] { return main.isMaximized(); }, 3000)) {
                break;
            }
        }
        QVERIFY(main.isMaximized());
        QTRY_COMPARE_WITH_TIMEOUT(main.frameGeometry(), area(), 3000);
        const ViewFrame& view = program->session.view().frame;
        QCOMPARE(QSize(view.width, view.height), main.stageView().deviceArea().size());
        const QWidget* chat = main.findChild<QWidget*>("txtMessage");
        QCOMPARE(chat->geometry().bottom(), main.height() - 1 - (658 - 631));

        const QPoint again = title->mapToGlobal(title->rect().center());
        pointer({at(again), "click --repeat 2 --delay 80 1"});
        QTRY_VERIFY_WITH_TIMEOUT(!main.isMaximized(), 3000);
        QTRY_COMPARE_WITH_TIMEOUT(main.geometry().size(), before.size(), 3000);
    }

    // The middle button in a grid box pastes the desktop's selected text at the pointer; with nothing
    // selected anywhere it pastes nothing, and the program goes on.
    void theMiddleButtonPastesIntoAGridBox() {
        auto* map = program->settingsControl<GridBox>("MapRTF");
        settings().raise();
        settings().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&settings()));
        const QString before = map->text();
        const QPoint inBox = map->viewport()->mapToGlobal(QPoint(4, 4));
        pointer({at(inBox), "click 2"});
        QTest::qWait(200);
        QCOMPARE(map->text(), before);

        QGuiApplication::clipboard()->setText("XY", QClipboard::Selection);
        pointer({at(inBox), "click 2"});
        QTRY_COMPARE(map->text(), "XY" + before);
    }
};

QTEST_MAIN(ScreenTest)
#include "ScreenTest.moc"
