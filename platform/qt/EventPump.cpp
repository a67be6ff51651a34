#include "EventPump.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>

namespace toval {

namespace {

// Swallows the key events of the object it watches.
class KeyDropper : public QObject {
public:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
                return true;
            default:
                return false;
        }
    }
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
    last_ = std::chrono::steady_clock::now();
}

void EventPump::FlushAfterAction(QObject& stage) {
    KeyDropper dropper;
    const QPointer<QObject> watched(&stage);  // the events may close the window the stage lives in
    stage.installEventFilter(&dropper);
    Flush();
    if (watched) {
        watched->removeEventFilter(&dropper);
    }
}

}  // namespace toval
