#pragma once

#include <map>
#include <optional>
#include <set>
#include <memory>
#include <vector>

#include "engine/scene/Group.h"

namespace zorvath::engine {

// The root of the scene and the router of touches.
//
// A touch goes to the objects under the finger from the top down; each hit object is offered the touch, then
// its ancestors, until a listener consumes it; what nobody consumes goes to the runtime listeners. An object
// that holds the focus of a touch id gets every later event of that touch, wherever the finger is.
class Stage {
public:
    Stage();

    const GroupPtr& root() const { return root_; }
    // Above the root, whatever the screens insert: drawn after it and hit before it. The engine's own
    // layer (the alert panel), never a screen's.
    const GroupPtr& overlay() const { return overlay_; }

    // Focus for one touch id, until that touch ends; a null object releases it.
    void setFocus(const DisplayPtr& object, long touchId);
    // Focus for every touch (single-touch style); a null object releases it and every per-touch focus.
    void setFocus(const DisplayPtr& object);
    DisplayPtr focusOf(long touchId) const;

    // While off, only the first finger down is routed; the others are dropped until it lifts.
    void setMultitouch(bool on) { multitouch_ = on; }
    bool multitouch() const { return multitouch_; }

    void addRuntimeTouchListener(TouchListener listener) { runtimeListeners_.push_back(std::move(listener)); }

    // Calls off every touch now down: whoever holds one gets it "cancelled", and its later events reach
    // nobody until the finger lifts. The touch being delivered right now gets no such event (its own
    // handler is the one calling), but its later events are dropped as well.
    void cancelTouches();

    // Routes one raw touch in content coordinates. Returns true when something consumed it.
    bool touch(TouchPhase phase, long id, double x, double y, double time);

    // Visible objects under the point, topmost first (leaves only: groups have no area of their own).
    std::vector<DisplayPtr> hitTest(Point p) const;

    int activeTouches() const { return static_cast<int>(starts_.size()); }

private:
    bool deliver(DisplayObject& object, TouchEvent& event);
    void collectHits(const DisplayPtr& object, const Affine& parentToScreen, Point p,
                     std::vector<DisplayPtr>& out) const;

    GroupPtr root_;
    GroupPtr overlay_;
    std::map<long, std::weak_ptr<DisplayObject>> focus_;
    std::weak_ptr<DisplayObject> globalFocus_;
    std::map<long, Point> starts_;
    std::map<long, Point> latest_;  // each touch's last point, for the events that call it off
    std::set<long> cancelled_;
    std::optional<long> delivering_;
    std::vector<TouchListener> runtimeListeners_;
    bool multitouch_ = false;
    long primaryTouch_ = -1;
};

}  // namespace zorvath::engine
