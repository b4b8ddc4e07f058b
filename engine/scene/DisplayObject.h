#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Geometry.h"
#include "engine/scene/TouchEvent.h"

namespace zorvath::engine {

class Group;
class Painter;

// A node of the scene graph. Position is where the reference point lies in the parent; rotation (degrees,
// clockwise) and scale turn and stretch the object about its reference point.
class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    double x = 0, y = 0;
    double rotation = 0;
    double xScale = 1, yScale = 1;
    double alpha = 1;
    bool isVisible = true;
    // False: touches pass through it and what it holds, as if it were not there (a ring drawn round a button).
    bool touchable = true;
    // In local coordinates; (0, 0) is the centre of a shape or image and the origin of a group.
    double xReference = 0, yReference = 0;

    Group* parent() const { return parent_; }
    bool isRemoved() const { return removed_; }
    // Detaches the object from its parent and marks it (and everything under it) removed.
    void removeSelf();

    void setScale(double s) { xScale = yScale = s; }
    // Moves the reference point keeping the object where it is on screen.
    void setReferencePoint(double localX, double localY);

    // Local -> parent and local -> content (screen) transforms.
    Affine localTransform() const;
    Affine contentTransform() const;
    Point localToContent(Point p) const { return contentTransform().apply(p); }
    Point contentToLocal(Point p) const;

    // The screen box of this object and everything under it, hidden children included.
    Bounds contentBounds() const;
    // The object's own geometry in local coordinates (no children).
    virtual Bounds localBounds() const { return {}; }
    // True when the local point lies on the object's own geometry.
    virtual bool hitsLocal(Point) const { return false; }

    void addTouchListener(TouchListener listener) { touchListeners_.push_back(std::move(listener)); }
    void clearTouchListeners() { touchListeners_.clear(); }
    bool hasTouchListener() const { return !touchListeners_.empty(); }
    // Calls the listeners in the order they were added; stops at the first that consumes.
    bool dispatchTouch(TouchEvent& event);

    // A readable kind name for dumps and debugging.
    virtual const char* kind() const = 0;
    // `opacity` is the object's own alpha times its ancestors'.
    virtual void draw(Painter& painter, const Affine& toScreen, double opacity) const = 0;

    std::string name;  // optional, for dumps

protected:
    DisplayObject() = default;
    virtual void markRemoved();
    // Back on the scene: clears the removed mark of everything under the object too.
    virtual void markInserted() { removed_ = false; }
    virtual void contentBoundsInto(Bounds& out, const Affine& toScreen) const;

private:
    friend class Group;
    Group* parent_ = nullptr;
    bool removed_ = false;
    std::vector<TouchListener> touchListeners_;
};

using DisplayPtr = std::shared_ptr<DisplayObject>;

}  // namespace zorvath::engine
