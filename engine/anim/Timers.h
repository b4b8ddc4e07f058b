#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace zorvath::engine {

using TimerId = std::uint64_t;

// Delayed and repeating calls on the frame clock. A timer made during a frame never fires in that same frame,
// whatever its delay: a 0 ms timer runs on the next frame.
class Timers {
public:
    // iterations: 1 fires once, n fires n times, 0 repeats until cancelled. The callback gets the count so far.
    TimerId performWithDelay(double delayMs, std::function<void(int count)> callback, int iterations = 1);
    TimerId performWithDelay(double delayMs, std::function<void()> callback) {
        return performWithDelay(delayMs, [cb = std::move(callback)](int) { cb(); }, 1);
    }
    // True when the timer was pending.
    bool cancel(TimerId id);
    bool pending(TimerId id) const;
    int count() const { return static_cast<int>(timers_.size()); }

    // Runs the timers due at `nowMs` in due order (ties in creation order); returns how many fired.
    int update(double nowMs, std::uint64_t frame);
    // Time and frame that new timers are stamped with.
    void setNow(double nowMs, std::uint64_t frame) {
        now_ = nowMs;
        frame_ = frame;
    }

private:
    struct Timer {
        TimerId id;
        double delay;
        double due;
        std::uint64_t madeInFrame;
        int iterations;
        int fired;
        std::function<void(int)> callback;
    };
    std::vector<Timer> timers_;
    TimerId nextId_ = 1;
    double now_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace zorvath::engine
