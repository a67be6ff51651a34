// Where "Run" puts the two windows, and where a remembered window comes back, on screens of the sizes
// people have at display scales 1, 1.5 and 2 (a 1024 x 768 screen at scale 1.5 is 683 x 512 of the
// desktop's units).
#include <QtTest>

#include "WindowPlacement.h"

using namespace toval;

namespace {

// The settings window as the window system frames it: a frame of 450 x 440, its title bar and menu bar
// along the top, "Run" near the bottom right.
SettingsPlace settingsAt(QPoint topLeft) {
    return SettingsPlace{QRect(0, 0, 450, 440), QRect(0, 0, 450, 52), QRect(265, 405, 170, 17)}.movedBy(
        topLeft);
}

const QSize Main(720, 658);
const QRect Wide(0, 0, 1920, 1080);
const QRect Laptop(0, 0, 1366, 768);
const QRect Small(0, 0, 1024, 768);

}  // namespace

class WindowPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void placesAtRun_data() {
        QTest::addColumn<std::vector<QRect>>("screens");
        QTest::addColumn<QPoint>("settings");
        QTest::addColumn<std::optional<QRect>>("remembered");
        QTest::addColumn<QPoint>("settingsAfter");
        QTest::addColumn<QRect>("main");
        QTest::addColumn<bool>("sideBySide");

        const std::optional<QRect> none;
        QTest::newRow("1920x1080: beside on the right")
            << std::vector{Wide} << QPoint(735, 320) << none << QPoint(735, 320)
            << QRect(QPoint(1193, 320), Main) << true;
        QTest::newRow("1280x1024: beside on the right")
            << std::vector{QRect(0, 0, 1280, 1024)} << QPoint(100, 200) << none << QPoint(100, 200)
            << QRect(QPoint(558, 200), Main) << true;
        QTest::newRow("1280x1024, settings low on the screen: beside, moved up to fit")
            << std::vector{QRect(0, 0, 1280, 1024)} << QPoint(0, 700) << none << QPoint(0, 700)
            << QRect(QPoint(458, 366), Main) << true;
        QTest::newRow("1920x1080, settings on the right: beside on the left")
            << std::vector{Wide} << QPoint(1400, 100) << none << QPoint(1400, 100)
            << QRect(QPoint(672, 100), Main) << true;
        // Room for both, once the settings window moves left; the main window moves up to fit.
        QTest::newRow("1366x768: the settings window makes room")
            << std::vector{Laptop} << QPoint(458, 164) << none << QPoint(188, 164)
            << QRect(QPoint(646, 110), Main) << true;
        QTest::newRow("1920x1080 at 1.5: the settings window makes room")
            << std::vector{QRect(0, 0, 1280, 720)} << QPoint(415, 140) << none << QPoint(102, 140)
            << QRect(QPoint(560, 62), Main) << true;
        // No room for both: the settings window goes to the top right corner, and the main window
        // covers its left edge, below its title bar and left of "Run".
        QTest::newRow("1024x768: over the tile choice only")
            << std::vector{Small} << QPoint(287, 164) << none << QPoint(574, 0) << QRect(QPoint(0, 110), Main)
            << false;
        // Too small for the main window: as large as it can be, the settings window in a corner.
        QTest::newRow("1366x768 at 1.5: smaller, left of Run")
            << std::vector{QRect(0, 0, 911, 512)} << QPoint(230, 36) << none << QPoint(461, 0)
            << QRect(0, 52, 720, 460) << false;
        QTest::newRow("1024x768 at 1.5: smaller, between the title bar and Run")
            << std::vector{QRect(0, 0, 683, 512)} << QPoint(116, 36) << none << QPoint(116, 36)
            << QRect(0, 88, 683, 353) << false;
        // The settings window is taller than the screen, "Run" below it: all below the title bar.
        QTest::newRow("1024x768 at 2: below the title bar")
            << std::vector{QRect(0, 0, 512, 384)} << QPoint(31, 0) << none << QPoint(31, 0)
            << QRect(0, 52, 512, 332) << false;
        QTest::newRow("1920x1080 at 2: smaller, left of Run")
            << std::vector{QRect(0, 0, 960, 540)} << QPoint(255, 50) << none << QPoint(510, 0)
            << QRect(0, 52, 720, 488) << false;

        // Remembered places.
        QTest::newRow("remembered, on the screen and clear of the settings window: kept")
            << std::vector{Wide} << QPoint(735, 320) << std::optional(QRect(QPoint(10, 20), Main))
            << QPoint(735, 320) << QRect(QPoint(10, 20), Main) << false;
        QTest::newRow("remembered past the screen's edge: moved onto it")
            << std::vector{Wide} << QPoint(735, 320) << std::optional(QRect(QPoint(1500, 600), Main))
            << QPoint(735, 320) << QRect(QPoint(1200, 422), Main) << false;
        QTest::newRow("remembered on a screen taken away: onto the one left")
            << std::vector{Wide} << QPoint(735, 320) << std::optional(QRect(QPoint(2100, 50), Main))
            << QPoint(735, 320) << QRect(QPoint(1200, 50), Main) << false;
        QTest::newRow("remembered over Run: placed afresh")
            << std::vector{Wide} << QPoint(735, 320) << std::optional(QRect(QPoint(700, 300), Main))
            << QPoint(735, 320) << QRect(QPoint(1193, 320), Main) << true;
        QTest::newRow("remembered larger than the screen: as large as it")
            << std::vector{QRect(0, 0, 683, 512)} << QPoint(116, 36)
            << std::optional(QRect(-20, 600, 900, 700)) << QPoint(116, 36) << QRect(0, 88, 683, 353) << false;

        // Two screens side by side.
        const std::vector<QRect> two{Wide, QRect(1920, 0, 1366, 768)};
        QTest::newRow("two screens: beside, on the settings window's screen")
            << two << QPoint(2000, 100) << none << QPoint(2000, 100) << QRect(QPoint(2458, 100), Main)
            << true;
        QTest::newRow("two screens: remembered on the other screen, kept")
            << two << QPoint(735, 320) << std::optional(QRect(QPoint(2100, 50), Main)) << QPoint(735, 320)
            << QRect(QPoint(2100, 50), Main) << false;
    }

    void placesAtRun() {
        QFETCH(std::vector<QRect>, screens);
        QFETCH(QPoint, settings);
        QFETCH(std::optional<QRect>, remembered);
        QFETCH(QPoint, settingsAfter);
        QFETCH(QRect, main);
        QFETCH(bool, sideBySide);

        const RunPlaces places = PlaceAtRun(screens, settingsAt(settings), Main, remembered);
        QCOMPARE(places.settings, settingsAfter);
        QCOMPARE(places.main, main);

        // Whatever the case: the main window lies on one screen, wholly, and leaves the settings
        // window's title bar and "Run" in sight.
        const SettingsPlace after = settingsAt(places.settings);
        QVERIFY(
            std::any_of(screens.begin(), screens.end(), [&](const QRect& s) { return s.contains(main); }));
        QVERIFY(!main.intersects(after.titleBar));
        QVERIFY(!main.intersects(after.runButton));
        if (sideBySide) {
            QCOMPARE(main.size(), Main);
            QVERIFY(!main.intersects(after.frame));
            QVERIFY(main.left() == after.frame.right() + 1 + WindowGap ||
                    main.right() + 1 + WindowGap == after.frame.left());
        }
    }

    void comesBackOnAScreen_data() {
        QTest::addColumn<std::vector<QRect>>("screens");
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QRect>("placed");

        const std::vector<QRect> two{Wide, QRect(1920, 0, 1366, 768)};
        QTest::newRow("wholly on a screen: kept")
            << two << QRect(100, 100, 720, 658) << QRect(100, 100, 720, 658);
        QTest::newRow("wholly on the second screen: kept")
            << two << QRect(2500, 100, 720, 658) << QRect(2500, 100, 720, 658);
        QTest::newRow("across two screens: onto the one it covers most")
            << two << QRect(1800, 100, 720, 658) << QRect(1920, 100, 720, 658);
        QTest::newRow("below the smaller screen: moved up")
            << two << QRect(2000, 400, 720, 658) << QRect(2000, 110, 720, 658);
        QTest::newRow("on no screen: onto the nearest")
            << two << QRect(-3000, -3000, 100, 100) << QRect(0, 0, 100, 100);
        QTest::newRow("larger than its screen: as large as it")
            << std::vector{Wide} << QRect(0, 0, 2000, 1200) << QRect(0, 0, 1920, 1080);
        QTest::newRow("no screen known: kept")
            << std::vector<QRect>{} << QRect(-50, 0, 10, 10) << QRect(-50, 0, 10, 10);
    }

    void comesBackOnAScreen() {
        QFETCH(std::vector<QRect>, screens);
        QFETCH(QRect, window);
        QFETCH(QRect, placed);
        QCOMPARE(OntoScreen(screens, window), placed);
    }
};

QTEST_MAIN(WindowPlacementTest)
#include "WindowPlacementTest.moc"
