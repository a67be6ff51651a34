#include "EventPump.h"

#include <QCoreApplication>

namespace toval {

void EventPump::Yield() {
    if (std::chrono::steady_clock::now() - last_ >= interval_) {
        Flush();
    }
}

void EventPump::Flush() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    last_ = std::chrono::steady_clock::now();
}

}  // namespace toval
