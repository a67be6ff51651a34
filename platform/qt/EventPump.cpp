/*
 * Runs pending Qt events from inside longer work, either once an interval has passed or right
 * after an action, when key events for one object are filtered out. Both routes go through Flush,
 * which restarts the interval.
 */
#include "EventPump.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>

namespace toval {

namespace {

// Swallows the key events of the object it watches, telling of each key press.
class KeyDropper : public QObject {
public:
    explicit KeyDropper(const std::function<void(const QKeyEvent&)>& dropped) : dropped_(dropped) {}

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
                if (dropped_) {
                    dropped_(static_cast<const QKeyEvent&>(*event));
                }
                return true;
            case QEvent::KeyRelease:
            // Swallowed without a report, since the callback is told of presses alone.
            case QEvent::ShortcutOverride:
                return true;
            default:
                return false;
        }
    }

private:
    // Held by reference, so the callback must outlive the filter.
    const std::function<void(const QKeyEvent&)>& dropped_;
};

}  // namespace

bool EventPump::FlushIfDue() {
    if (std::chrono::steady_clock::now() - last_ < interval_) {
        return false;
    }
    Flush();
    return true;
}

void EventPump::Flush() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Read after the events ran, so time spent handling them doesn't count toward the next
    // interval.
    last_ = std::chrono::steady_clock::now();
}

void EventPump::FlushAfterAction(QObject& stage, const std::function<void(const QKeyEvent&)>& droppedPress) {
    KeyDropper dropper(droppedPress);
    const QPointer<QObject> watched(&stage);  // the events may close the window the stage lives in
    stage.installEventFilter(&dropper);
    Flush();
    if (watched) {
        watched->removeEventFilter(&dropper);
    }
}

}  // namespace toval
