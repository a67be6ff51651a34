#pragma once

#include <chrono>

namespace toval {

// Lets pending window events run from inside a long action (a walk's busy loop, a repaint's pixel
// loop). Asking the window system whether anything is pending costs a system call, far more than a
// pass of those loops, so the pump only asks when at least `interval` has passed since it last did:
// an event that arrives during an action still runs within that interval, and a pass with nothing
// to do costs one clock read.
class EventPump {
public:
    explicit EventPump(std::chrono::nanoseconds interval = std::chrono::microseconds(200)) : interval_(interval) {}

    // Runs the pending events if the interval has passed since they last ran.
    void Yield();
    // Runs the pending events now.
    void Flush();

private:
    std::chrono::nanoseconds interval_;
    std::chrono::steady_clock::time_point last_{};
};

}  // namespace toval
