// The stage's zoom at a display scale: the zoom steps the user picks, made whole pixels of the
// screen, so that each room pixel covers the same whole number of screen pixels both ways.
#include <QtTest>
#include <cmath>

#include "ViewZoom.h"

using namespace toval;

Q_DECLARE_METATYPE(toval::Zoom)

class ViewZoomTest : public QObject {
    Q_OBJECT

private slots:
    // Every step at every display scale the desktop offers: the device zoom, which at 1 and above is
    // whole and nearest to step x scale (a half rounds up), and below 1 is step x scale exactly.
    void theStepsAtEachDisplayScale_data() {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QList<int>>("whole");  // device pixels a room pixel at 1, 2, 3, 4
        QTest::addColumn<Zoom>("half");
        QTest::addColumn<Zoom>("quarter");
        QTest::newRow("1") << 1.0 << QList<int>{1, 2, 3, 4} << Zoom{1, 2} << Zoom{1, 4};
        QTest::newRow("1.25") << 1.25 << QList<int>{1, 3, 4, 5} << Zoom{5, 8} << Zoom{5, 16};
        QTest::newRow("1.5") << 1.5 << QList<int>{2, 3, 5, 6} << Zoom{3, 4} << Zoom{3, 8};
        QTest::newRow("2") << 2.0 << QList<int>{2, 4, 6, 8} << Zoom{1, 1} << Zoom{1, 2};
        QTest::newRow("3") << 3.0 << QList<int>{3, 6, 9, 12} << Zoom{3, 2} << Zoom{3, 4};
    }
    void theStepsAtEachDisplayScale() {
        QFETCH(double, ratio);
        QFETCH(QList<int>, whole);
        QFETCH(Zoom, half);
        QFETCH(Zoom, quarter);
        for (int step = 1; step <= 4; ++step) {
            const Zoom device = DeviceZoom(Zoom{step, 1}, ratio);
            QCOMPARE(device.den, 1);
            QCOMPARE(device.num, whole[step - 1]);
            // Within half a screen pixel of what the step asks.
            QVERIFY(std::abs(device.num - step * ratio) <= 0.5);
            QCOMPARE(StepOfDeviceZoom(device, ratio), std::optional<Zoom>(Zoom{step, 1}));
        }
        QCOMPARE(DeviceZoom(Zoom{1, 2}, ratio), half);
        QCOMPARE(DeviceZoom(Zoom{1, 4}, ratio), quarter);
        QCOMPARE(StepOfDeviceZoom(half, ratio), std::optional<Zoom>(Zoom{1, 2}));
    }

    // The steps one after another, stopping at both ends.
    void stepsGoInAndOut() {
        QCOMPARE(NextZoomStep(Zoom{1, 1}, 1), (Zoom{2, 1}));
        QCOMPARE(NextZoomStep(Zoom{1, 1}, -1), (Zoom{1, 2}));
        QCOMPARE(NextZoomStep(Zoom{4, 1}, 1), (Zoom{4, 1}));
        QCOMPARE(NextZoomStep(Zoom{1, 4}, -3), (Zoom{1, 4}));
        QCOMPARE(NextZoomStep(Zoom{1, 2}, 3), (Zoom{3, 1}));
    }
};

QTEST_MAIN(ViewZoomTest)
#include "ViewZoomTest.moc"
