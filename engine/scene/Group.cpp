/*
 * Keeps the child list and each child's parent pointer in step, and passes removal, insertion,
 * bounds and drawing down the tree. Children are owned through shared pointers while the way back
 * up is a raw pointer, so it must be cleared whenever a child leaves or the group dies.
 */
#include "engine/scene/Group.h"

#include <algorithm>

namespace zorvath::engine {

Group::~Group() {
    for (const auto& c : children_) c->parent_ = nullptr;
}

void Group::insert(const DisplayPtr& child) { insertAt(numChildren() + 1, child); }

void Group::insertAt(int index, const DisplayPtr& child) {
    if (!child || child.get() == this) return;
    // `child` may refer to the very slot that detach() erases, and that slot may hold the last
    // reference.
    DisplayPtr keep = child;
    if (child->parent_ != nullptr) child->parent_->detach(child.get());
    // Clamped after the detach, since a move within one group shortens the list: in A, B, C,
    // moving A to 4 clamps to 3 and gives B, C, A.
    index = std::clamp(index, 1, numChildren() + 1);
    children_.insert(children_.begin() + (index - 1), keep);
    keep->parent_ = this;
    keep->markInserted();
}

void Group::remove(const DisplayPtr& child) {
    if (child && child->parent_ == this) child->removeSelf();
}

DisplayPtr Group::child(int index) const {
    if (index < 1 || index > numChildren()) return nullptr;
    return children_[static_cast<size_t>(index - 1)];
}

int Group::indexOf(const DisplayObject* child) const {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) return static_cast<int>(i) + 1;
    }
    return 0;
}

void Group::detach(DisplayObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const DisplayPtr& c) { return c.get() == child; });
    if (it == children_.end()) return;
    (*it)->parent_ = nullptr;
    // This may drop the last reference, so callers hold their own while they still use the child.
    children_.erase(it);
}

void Group::markRemoved() {
    DisplayObject::markRemoved();
    for (const auto& c : children_) c->markRemoved();
}

void Group::markInserted() {
    DisplayObject::markInserted();
    for (const auto& c : children_) c->markInserted();
}

void Group::contentBoundsInto(Bounds& out, const Affine& toScreen) const {
    for (const auto& c : children_) c->contentBoundsInto(out, toScreen * c->localTransform());
}

void Group::draw(Painter& painter, const Affine& toScreen, double opacity) const {
    for (const auto& c : children_) {
        if (c->isVisible && c->alpha > 0) c->draw(painter, toScreen * c->localTransform(), opacity * c->alpha);
    }
}

}  // namespace zorvath::engine
