#pragma once

#include <vector>

#include "engine/scene/DisplayObject.h"

namespace zorvath::engine {

// Holds children in drawing order: later children lie on top.
class Group : public DisplayObject {
public:
    static std::shared_ptr<Group> create() { return std::shared_ptr<Group>(new Group()); }
    ~Group() override;

    // Appends on top; a child that has another parent is moved here.
    void insert(const DisplayPtr& child);
    // 1-based position as in the scene's child order; out-of-range indexes clamp to the ends.
    void insertAt(int index, const DisplayPtr& child);
    void remove(const DisplayPtr& child);

    int numChildren() const { return static_cast<int>(children_.size()); }
    // 1-based, nullptr outside the range.
    DisplayPtr child(int index) const;
    int indexOf(const DisplayObject* child) const;  // 1-based, 0 when absent
    const std::vector<DisplayPtr>& children() const { return children_; }

    const char* kind() const override { return "group"; }
    void draw(Painter& painter, const Affine& toScreen, double opacity) const override;

protected:
    Group() = default;
    void markRemoved() override;
    void markInserted() override;
    void contentBoundsInto(Bounds& out, const Affine& toScreen) const override;

private:
    friend class DisplayObject;
    void detach(DisplayObject* child);
    std::vector<DisplayPtr> children_;
};

using GroupPtr = std::shared_ptr<Group>;

}  // namespace zorvath::engine
