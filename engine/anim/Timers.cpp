/*
 * Runs delayed calls from an unsorted list, which update() searches afresh for every call it
 * makes. The caller passes in the time and frame, and that stamp is kept to date the timers made
 * until the next one. A timer that fires either leaves the list or has its due time moved on by
 * one delay.
 */
#include "engine/anim/Timers.h"

#include <algorithm>

#include "engine/anim/FrameClock.h"

namespace zorvath::engine {

TimerId Timers::performWithDelay(double delayMs, std::function<void(int)> callback, int iterations) {
    const TimerId id = nextId_++;
    delayMs = std::max(0.0, delayMs);
    // A negative count becomes 0, so it too repeats until cancelled.
    timers_.push_back({id, delayMs, now_ + delayMs, frame_, std::max(0, iterations), 0, std::move(callback)});
    return id;
}

bool Timers::cancel(TimerId id) {
    auto it = std::find_if(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; });
    if (it == timers_.end()) return false;
    timers_.erase(it);
    return true;
}

bool Timers::pending(TimerId id) const {
    return std::any_of(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; });
}

int Timers::update(double nowMs, std::uint64_t frame) {
    setNow(nowMs, frame);
    int fired = 0;
    // Each pass picks the earliest due timer; callbacks may add or cancel timers freely.
    for (;;) {
        auto best = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it) {
            if (it->madeInFrame >= frame || it->due > nowMs + CLOCK_SLACK_MS) continue;
            if (best == timers_.end() || it->due < best->due || (it->due == best->due && it->id < best->id)) {
                best = it;
            }
        }
        if (best == timers_.end()) return fired;
        ++fired;
        const int count = ++best->fired;
        const bool last = best->iterations != 0 && count >= best->iterations;
        // Copied, and the list brought up to date, before the call: the callback may add or cancel
        // timers, which would invalidate best.
        auto callback = best->callback;
        if (last) {
            timers_.erase(best);
        } else {
            // A repeating timer fires at most once a frame, even after a long frame.
            best->due += best->delay;
            // Shuts it out of the remaining passes; otherwise a 0 ms repeat would keep this loop
            // going.
            best->madeInFrame = frame;
        }
        callback(count);
    }
}

}  // namespace zorvath::engine
