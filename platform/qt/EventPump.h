#pragma once

#include <chrono>
#include <functional>

class QKeyEvent;
class QObject;

namespace toval {

// Lets pending window events run from inside a long action (a walk's busy loop, a repaint's pixel
// loop). Asking the window system whether anything is pending costs a system call, far more than a
// pass of those loops, so the pump only asks when at least `interval` has passed since it last did:
// an event that arrives during an action still runs within that interval, as if it had arrived that
// much later. Even reading the clock costs more than a pass, so only every 16th yield reads it; a
// yield with nothing to do costs a count. The pace of a walk is a count of passes, so it does not
// change; only the time a pass takes does.
class EventPump {
public:
    explicit EventPump(std::chrono::nanoseconds interval = std::chrono::microseconds(200))
        : interval_(interval) {}

    // Runs the pending events if the interval has passed since they last ran, and tells whether
    // anything may have run. Inline: a walk calls it 8000 times.
    bool Yield() {
        bool ran = false;
        if (onYield) {
            onYield();
            ran = true;
        }
        if (yields_++ % ClockEvery == 0 && FlushIfDue()) {
            ran = true;
        }
        return ran;
    }
    // Runs the pending events now.
    void Flush();

    // Runs first at every Yield, throttled or not. Empty unless a test sets it: tests deliver events
    // through it at each yield of an action, as a user who never stops typing would.
    std::function<void()> onYield;

    // Runs the events still pending when an action ends, as they would have run inside it had the
    // pump asked once more: key presses and releases sent to `stage` are dropped, as the dispatcher's
    // guard drops every key that arrives during an action; every other event runs. Without this, a
    // key that arrived in the action's last interval would start a new action instead. Each key press
    // dropped is told to `droppedPress`, when given.
    void FlushAfterAction(QObject& stage, const std::function<void(const QKeyEvent&)>& droppedPress = {});

private:
    static constexpr unsigned ClockEvery = 16;

    bool FlushIfDue();

    std::chrono::nanoseconds interval_;
    std::chrono::steady_clock::time_point last_{};
    unsigned yields_ = 0;
};

}  // namespace toval
