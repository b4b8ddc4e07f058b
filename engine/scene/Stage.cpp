/*
 * Routes touches to the scene. `touch` keeps a finger's start and latest point by id, then hands
 * the event to the object that holds the focus, or else to the objects under the point and their
 * ancestors, and last to the runtime listeners, until one consumes it. `cancelTouches` marks the
 * known fingers, and `touch` swallows what a marked one sends until it ends or begins anew. A
 * finger's Began has to come before its other phases.
 */
#include "engine/scene/Stage.h"

#include <algorithm>

namespace zorvath::engine {

Stage::Stage() : root_(Group::create()), overlay_(Group::create()) {
    root_->name = "stage";
    overlay_->name = "overlay";
}

void Stage::setFocus(const DisplayPtr& object, long touchId) {
    if (object) {
        focus_[touchId] = object;
    } else {
        focus_.erase(touchId);
    }
}

void Stage::setFocus(const DisplayPtr& object) {
    globalFocus_ = object;
    // Clearing the stage-wide focus drops the per-finger ones too; setting it leaves them, and
    // they win in `focusOf`.
    if (!object) focus_.clear();
}

DisplayPtr Stage::focusOf(long touchId) const {
    auto it = focus_.find(touchId);
    if (it != focus_.end()) {
        // The focus is held weakly: an object destroyed or removed counts as none, and the
        // stage-wide focus is tried next.
        if (auto obj = it->second.lock(); obj && !obj->isRemoved()) return obj;
    }
    if (auto obj = globalFocus_.lock(); obj && !obj->isRemoved()) return obj;
    return nullptr;
}

void Stage::collectHits(const DisplayPtr& object, const Affine& parentToScreen, Point p,
                        std::vector<DisplayPtr>& out) const {
    if (!object->isVisible || !object->touchable) return;
    const Affine toScreen = parentToScreen * object->localTransform();
    if (auto group = std::dynamic_pointer_cast<Group>(object)) {
        const auto& kids = group->children();
        // Backwards, since later children lie on top: the topmost hit comes out first.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) collectHits(*it, toScreen, p, out);
        return;
    }
    if (!toScreen.invertible()) return;
    if (object->hitsLocal(toScreen.inverse().apply(p))) out.push_back(object);
}

std::vector<DisplayPtr> Stage::hitTest(Point p) const {
    std::vector<DisplayPtr> out;
    collectHits(overlay_, Affine{}, p, out);
    collectHits(root_, Affine{}, p, out);
    return out;
}

bool Stage::deliver(DisplayObject& object, TouchEvent& event) {
    if (object.isRemoved() || !object.hasTouchListener()) return false;
    return object.dispatchTouch(event);
}

void Stage::cancelTouches() {
    for (const auto& [id, start] : starts_) {
        // The mark goes in before the second test, so the finger now being delivered is cancelled
        // too, without a Cancelled event: `touch` swallows its later moves.
        if (!cancelled_.insert(id).second || id == delivering_) continue;
        const DisplayPtr holder = focusOf(id);
        if (!holder) continue;
        TouchEvent event;
        event.phase = TouchPhase::Cancelled;
        event.id = id;
        event.x = latest_[id].x;
        event.y = latest_[id].y;
        event.xStart = start.x;
        event.yStart = start.y;
        deliver(*holder, event);
    }
    focus_.clear();
    globalFocus_.reset();
}

bool Stage::touch(TouchPhase phase, long id, double x, double y, double time) {
    const bool finished = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    if (cancelled_.count(id) && phase != TouchPhase::Began) {
        if (finished) {
            cancelled_.erase(id);
            starts_.erase(id);
            latest_.erase(id);
            if (primaryTouch_ == id) primaryTouch_ = -1;
        }
        return true;
    }
    cancelled_.erase(id);
    if (phase == TouchPhase::Began) {
        // With multi-touch off the first finger down holds the stage until it ends; a second gets
        // no entry in `starts_`, so its moves and its end are turned away below.
        if (!multitouch_ && primaryTouch_ != -1 && primaryTouch_ != id) return false;
        if (!multitouch_) primaryTouch_ = id;
        starts_[id] = {x, y};
    } else if (!starts_.count(id)) {
        return false;  // a finger we never saw come down, or one dropped while multi-touch is off
    }

    TouchEvent event;
    event.phase = phase;
    event.x = x;
    event.y = y;
    event.xStart = starts_[id].x;
    event.yStart = starts_[id].y;
    event.id = id;
    event.time = time;
    latest_[id] = {x, y};
    delivering_ = id;

    auto forget = [&] {
        delivering_.reset();
        if (!finished) return;
        cancelled_.erase(id);
        starts_.erase(id);
        latest_.erase(id);
        focus_.erase(id);  // ids come back (the mouse is always one finger); the next touch starts free
        if (primaryTouch_ == id) primaryTouch_ = -1;
    };

    // A focused object gets the event alone: even if it doesn't consume it, no hit test and no
    // runtime listener follows.
    if (DisplayPtr focused = focusOf(id)) {
        const bool consumed = deliver(*focused, event);
        forget();
        return consumed;
    }

    // Collect the whole chain first, then deliver: listeners may rebuild the scene under our feet.
    std::vector<DisplayPtr> chain;
    for (const auto& hit : hitTest({x, y})) {
        for (DisplayObject* o = hit.get(); o != nullptr; o = o->parent()) {
            const bool seen = std::any_of(chain.begin(), chain.end(),
                                          [o](const DisplayPtr& c) { return c.get() == o; });
            // Its ancestors are in already. With A over B in a group G under the root, the chain
            // is A, G, root, B: G hears the touch before B.
            if (seen) break;
            chain.push_back(o->shared_from_this());
        }
    }
    bool consumed = false;
    for (const auto& o : chain) {
        if ((consumed = deliver(*o, event))) break;
    }
    if (!consumed) {
        // A copy, so a listener may add or remove listeners while the loop runs.
        const auto listeners = runtimeListeners_;
        for (const auto& l : listeners) {
            event.target = nullptr;
            if (l(event)) {
                consumed = true;
                break;
            }
        }
    }
    forget();
    return consumed;
}

}  // namespace zorvath::engine
