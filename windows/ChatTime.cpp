/*
 * Gives the chat its clock readings and turns them into times of day, with one static start, made
 * at first use, behind both.
 */
#include "ChatTime.h"

#include <QElapsedTimer>

namespace toval {

namespace {

struct SteadyClock {
    QElapsedTimer timer;
    QDateTime started = QDateTime::currentDateTime();
    SteadyClock() { timer.start(); }
};

SteadyClock& steady() {
    static SteadyClock clock;
    return clock;
}

std::function<ChatClock()>& replacement() {
    static std::function<ChatClock()> clock;
    return clock;
}

}  // namespace

ChatClock ChatNow() {
    return replacement() ? replacement()() : steady().timer.elapsed();
}

QDateTime ChatTimeOf(ChatClock at) {
    // A reading of 1500 is 1.5 seconds after started, even under a replaced clock.
    return steady().started.addMSecs(at);
}

void SetChatClock(std::function<ChatClock()> clock) {
    replacement() = std::move(clock);
}

}  // namespace toval
