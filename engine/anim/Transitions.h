#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/anim/Easing.h"
#include "engine/scene/DisplayObject.h"

namespace zorvath::engine {

using TransitionId = std::uint64_t;

// What a transition animates; unset properties are left alone.
struct TransitionSpec {
    double time = 500;   // ms
    double delay = 0;    // ms before it starts
    Easing easing = kDefaultEasing;
    std::optional<double> x, y, xScale, yScale, rotation, alpha;
    std::function<void()> onComplete;
};

// Properties of display objects animated over time. Start values are read when the transition starts (after
// its delay), so chained transitions compose. A transition made during a frame first moves on the next frame.
class Transitions {
public:
    TransitionId to(const DisplayPtr& object, TransitionSpec motion);
    // Stops where it is, without completion. True when it was running.
    bool cancel(TransitionId id);
    void cancelAll(const DisplayObject* object);
    bool running(TransitionId id) const;
    int count() const { return static_cast<int>(items_.size()); }

    void setNow(double nowMs, std::uint64_t frame) {
        now_ = nowMs;
        frame_ = frame;
    }
    // Moves every transition to `nowMs`; completions run after all have moved, in the order the transitions
    // were made.
    void update(double nowMs, std::uint64_t frame);

private:
    struct Item {
        TransitionId id;
        DisplayPtr object;
        TransitionSpec motion;
        double startAt;
        std::uint64_t madeInFrame;
        bool started = false;
        double from[6] = {};
    };
    std::vector<Item> items_;
    TransitionId nextId_ = 1;
    double now_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace zorvath::engine
