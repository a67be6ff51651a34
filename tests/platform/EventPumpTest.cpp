#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QTest>

#include <chrono>
#include <string>

#include "EventPump.h"
#include "StageKeys.h"
#include "TestRoom.h"

using namespace std::chrono_literals;

namespace toval {
namespace {

// A stage that hands its key events to the session like the main window's does: a press joins the
// buffer, a release dispatches it. It also counts what reaches it.
class FakeStage : public QObject {
public:
    FakeStage(TestRoom& room, EventPump& pump) : t_(room), pump_(pump) {}

    int keysSeen = 0;
    int othersSeen = 0;

    bool event(QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
                ++keysSeen;
                t_.session.PressKey(static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down ? 40 : 38);
                return true;
            case QEvent::KeyRelease:
                ++keysSeen;
                ReleaseStageKey(t_.session, pump_, *this);
                return true;
            case QEvent::User:
                ++othersSeen;
                return true;
            default:
                return QObject::event(event);
        }
    }

private:
    TestRoom& t_;
    EventPump& pump_;
};

void PostKey(QObject& to, QEvent::Type type, Qt::Key key) {
    QCoreApplication::postEvent(&to, new QKeyEvent(type, key, Qt::NoModifier));
}

void PostTyped(QObject& to, Qt::Key key) {
    PostKey(to, QEvent::KeyPress, key);
    PostKey(to, QEvent::KeyRelease, key);
}

}  // namespace

class EventPumpTest : public QObject {
    Q_OBJECT

private slots:
    // A yield also tells whether anything may have run in it: an action trusts its last look at the
    // room after a yield that ran nothing.
    void yieldRunsEventsOnlyOnceTheIntervalHasPassed() {
        TestRoom t;
        EventPump slow(1h);
        FakeStage stage(t, slow);
        slow.Flush();
        QCoreApplication::postEvent(&stage, new QEvent(QEvent::User));
        QVERIFY(!slow.Yield());
        QCOMPARE(stage.othersSeen, 0);
        EventPump eager(0ns);
        QVERIFY(eager.Yield());
        QCOMPARE(stage.othersSeen, 1);
        slow.onYield = [] {};
        QVERIFY(slow.Yield());
    }

    // The clock is read at one yield in 16, so an event waits at most 16 yields past the interval.
    void anEventRunsWithinSixteenYieldsOnceTheIntervalHasPassed() {
        TestRoom t;
        EventPump eager(0ns);
        FakeStage stage(t, eager);
        eager.Yield();
        QCoreApplication::postEvent(&stage, new QEvent(QEvent::User));
        for (int i = 0; i < 16; ++i)
            eager.Yield();
        QCOMPARE(stage.othersSeen, 1);
    }

    void flushAfterActionDropsOnlyTheStagesKeys() {
        TestRoom t;
        EventPump pump;
        FakeStage stage(t, pump);
        FakeStage other(t, pump);
        PostTyped(stage, Qt::Key_Down);
        QCoreApplication::postEvent(&stage, new QEvent(QEvent::User));
        PostKey(other, QEvent::KeyPress, Qt::Key_Up);
        pump.FlushAfterAction(stage);
        QCOMPARE(stage.keysSeen, 0);
        QCOMPARE(stage.othersSeen, 1);
        QCOMPARE(other.keysSeen, 1);

        // Afterwards the stage takes its keys again.
        PostKey(stage, QEvent::KeyPress, Qt::Key_Up);
        pump.Flush();
        QCOMPARE(stage.keysSeen, 1);
    }

    // A key typed during a walk's last moments, after the pump last asked for events, is still pending
    // when the walk returns; it is dropped as it would have been during the walk, not walked on.
    void keysArrivingAtTheEndOfAnActionAreDropped() {
        TestRoom t;  // the default room: Down walks from (1, 1) to (2, 1)
        EventPump pump(1h);
        FakeStage stage(t, pump);
        t.host.onYield = [&] {
            pump.Yield();  // asks no more during this walk
            if (t.host.yieldCount() == 5000) {
                PostTyped(stage, Qt::Key_Down);
            }
        };
        PostTyped(stage, Qt::Key_Down);
        pump.Flush();
        pump.Flush();
        QCOMPARE(t.CharacterCell(), std::make_pair(2, 1));
        QCOMPARE(t.session.keyBuffer(), std::string());
        QCOMPARE(stage.keysSeen, 2);  // the first press and release only
        QCOMPARE(t.room.IsDispatching, False);
    }

    // A release that the pump delivers inside the action only empties the buffer; it neither starts an
    // action nor flushes on its own.
    void aReleaseInsideAnActionOnlyEmptiesTheBuffer() {
        TestRoom t;
        EventPump pump(0ns);
        FakeStage stage(t, pump);
        int inside = 0;
        t.host.onYield = [&] {
            pump.Yield();
            if (t.host.yieldCount() % 1000 == 0) {
                PostTyped(stage, Qt::Key_Down);
                ++inside;
            }
        };
        PostTyped(stage, Qt::Key_Down);
        pump.Flush();
        QVERIFY(inside > 0);
        QCOMPARE(t.CharacterCell(), std::make_pair(2, 1));
        QCOMPARE(t.session.keyBuffer(), std::string());
        QCOMPARE(t.room.IsDispatching, False);
    }
};

}  // namespace toval

QTEST_GUILESS_MAIN(toval::EventPumpTest)
#include "EventPumpTest.moc"
