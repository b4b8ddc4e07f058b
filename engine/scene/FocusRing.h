#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/runtime/InputEvents.h"
#include "engine/scene/Group.h"
#include "engine/scene/Shapes.h"

namespace zorvath::engine {

// The keyboard's place among a screen's buttons, drawn as a ring round the one it is on. Tab goes to the
// next in order, Shift+Tab to the one before, the arrows to the nearest in their direction (past the last, round in order), Enter and Space
// press it. A slider takes Left and Right itself.
class FocusRing {
public:
    struct Item {
        std::string name;
        DisplayPtr area;  // what the ring goes round
        std::function<void()> press;
        std::function<void(int direction)> slide;  // -1 or 1; sliders only
    };

    // The ring is drawn in `layer`, above what it holds. Hidden until the first key that moves it unless
    // `shownAtOnce`: a list that the mouse mostly uses shows no ring to a player who never touches the keys.
    FocusRing(const GroupPtr& layer, bool shownAtOnce);
    ~FocusRing();
    FocusRing(const FocusRing&) = delete;
    FocusRing& operator=(const FocusRing&) = delete;

    // Replaces the items; the focus goes to the one named, or the first.
    void setItems(std::vector<Item> items, const std::string& focus = {});
    // Down phases only, and only the keys the ring knows: true when taken.
    bool key(const KeyEvent& event);
    void focus(const std::string& name);
    // What Enter on the item named does; nothing when there is none.
    void press(const std::string& name);
    const Item* focused() const;
    bool shown() const { return ring_->isVisible; }
    // Puts the ring round the focused item again, after the items moved.
    void refresh();
    // `focus` (the item's name, null when none), `shown`, and the ring's box in content units.
    nlohmann::json toJson() const;

private:
    void move(double dx, double dy);

    std::weak_ptr<Group> layer_;
    std::shared_ptr<Rect> ring_;
    std::vector<Item> items_;
    std::size_t focus_ = 0;
};

}  // namespace zorvath::engine
