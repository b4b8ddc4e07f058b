/*
 * Moves display object properties from their present values to given ones, frame by frame. A new
 * transition waits in a list with its start time; once that is reached, update() notes the start
 * values, sets the properties by elapsed time and drops the transition at its end. The six
 * properties are reached by index, which must mean the same property in both lookup functions.
 */
#include "engine/anim/Transitions.h"

#include <algorithm>

#include "engine/anim/FrameClock.h"

namespace zorvath::engine {

namespace {

double* property(DisplayObject& o, int index) {
    switch (index) {
        case 0: return &o.x;
        case 1: return &o.y;
        case 2: return &o.xScale;
        case 3: return &o.yScale;
        case 4: return &o.rotation;
        default: return &o.alpha;
    }
}

const std::optional<double>& target(const TransitionSpec& s, int index) {
    switch (index) {
        case 0: return s.x;
        case 1: return s.y;
        case 2: return s.xScale;
        case 3: return s.yScale;
        case 4: return s.rotation;
        default: return s.alpha;
    }
}

}  // namespace

TransitionId Transitions::to(const DisplayPtr& object, TransitionSpec motion) {
    // Ids count from 1, so 0 matches no transition in cancel() or running().
    if (!object) return 0;
    const TransitionId id = nextId_++;
    Item item{id, object, std::move(motion), 0, frame_};
    item.startAt = now_ + std::max(0.0, item.motion.delay);
    items_.push_back(std::move(item));
    return id;
}

bool Transitions::cancel(TransitionId id) {
    auto it = std::find_if(items_.begin(), items_.end(), [id](const Item& i) { return i.id == id; });
    if (it == items_.end()) return false;
    items_.erase(it);
    return true;
}

void Transitions::cancelAll(const DisplayObject* object) {
    std::erase_if(items_, [object](const Item& i) { return i.object.get() == object; });
}

bool Transitions::running(TransitionId id) const {
    return std::any_of(items_.begin(), items_.end(), [id](const Item& i) { return i.id == id; });
}

void Transitions::update(double nowMs, std::uint64_t frame) {
    setNow(nowMs, frame);
    std::vector<std::function<void()>> completions;
    for (auto it = items_.begin(); it != items_.end();) {
        Item& item = *it;
        if (item.madeInFrame >= frame || nowMs + CLOCK_SLACK_MS < item.startAt) {
            ++it;
            continue;
        }
        if (!item.started) {
            item.started = true;
            for (int p = 0; p < 6; ++p) item.from[p] = *property(*item.object, p);
        }
        // Counted from startAt, not from the first frame that moves it: made at 0 ms with a 100 ms
        // delay and 500 ms time, an update at 350 ms gives t = 250 / 500 = 0.5.
        const double elapsed = nowMs - item.startAt;
        // A time of 0 or less finishes at once and never reaches the division.
        const double t = item.motion.time <= 0 || elapsed + CLOCK_SLACK_MS >= item.motion.time
                             ? 1.0
                             : elapsed / item.motion.time;
        const double k = ease(item.motion.easing, t);
        for (int p = 0; p < 6; ++p) {
            // At the end the target itself is written, so no rounding error stays in the property.
            if (const auto& to = target(item.motion, p)) {
                *property(*item.object, p) = t >= 1 ? *to : item.from[p] + (*to - item.from[p]) * k;
            }
        }
        if (t >= 1) {
            // Moved out before the erase destroys the item. Completions wait until the loop is
            // over because they may call to() or cancel(), which would invalidate the iterator.
            if (item.motion.onComplete) completions.push_back(std::move(item.motion.onComplete));
            it = items_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& done : completions) done();
}

}  // namespace zorvath::engine
