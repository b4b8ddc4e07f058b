/*
 * Gives scene nodes their shared behaviour: detaching from a parent, converting between local and
 * screen coordinates, and offering a touch to the listeners. Transforms are worked out on each
 * call from the node's fields and its parent chain, with nothing cached. Removal ends in the
 * virtual markRemoved(), which groups extend to their children.
 */
#include "engine/scene/DisplayObject.h"

#include "engine/scene/Group.h"

namespace zorvath::engine {

const char* touchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Cancelled: return "cancelled";
    }
    return "?";
}

DisplayObject::~DisplayObject() = default;

void DisplayObject::removeSelf() {
    // Keep ourselves alive until the detach is done: the parent may hold the last reference.
    auto self = shared_from_this();
    if (parent_ != nullptr) parent_->detach(this);
    markRemoved();
}

void DisplayObject::markRemoved() {
    removed_ = true;
    // markInserted() does not bring the listeners back, so an object put on the scene again needs
    // them added anew.
    touchListeners_.clear();
}

void DisplayObject::setReferencePoint(double localX, double localY) {
    const Affine before = localTransform();
    xReference = localX;
    yReference = localY;
    // Shift the position so the object stays put.
    const Point was = before.apply({localX, localY});
    const Point now = localTransform().apply({localX, localY});
    // With xScale 2, x 0 and no rotation, moving xReference from 0 to 10 maps that point from 20
    // to 0, so x becomes 20.
    x += was.x - now.x;
    y += was.y - now.y;
}

Affine DisplayObject::localTransform() const {
    // Applied right to left: the reference point goes to the origin first, so scale and rotation
    // act about it.
    return Affine::translate(x, y) * Affine::rotateDegrees(rotation) * Affine::scale(xScale, yScale) *
           Affine::translate(-xReference, -yReference);
}

Affine DisplayObject::contentTransform() const {
    Affine t = localTransform();
    for (const Group* p = parent_; p != nullptr; p = p->parent_) t = p->localTransform() * t;
    return t;
}

Point DisplayObject::contentToLocal(Point p) const {
    const Affine t = contentTransform();
    // A scale of 0 flattens the object, and no local point can be recovered.
    if (!t.invertible()) return {0, 0};
    return t.inverse().apply(p);
}

Bounds DisplayObject::contentBounds() const {
    Bounds b;
    contentBoundsInto(b, contentTransform());
    return b;
}

void DisplayObject::contentBoundsInto(Bounds& out, const Affine& toScreen) const {
    out.add(toScreen.map(localBounds()));
}

bool DisplayObject::dispatchTouch(TouchEvent& event) {
    // A listener may add or remove listeners, or remove the object: iterate over a copy.
    const auto listeners = touchListeners_;
    for (const auto& listener : listeners) {
        event.target = this;
        if (listener(event)) return true;
        // The copy still holds the remaining listeners, but a removed object hears no more.
        if (removed_) break;
    }
    return false;
}

}  // namespace zorvath::engine
