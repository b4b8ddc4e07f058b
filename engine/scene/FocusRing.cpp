#include "engine/scene/FocusRing.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace zorvath::engine {

namespace {

constexpr double kRingPadding = 8;
constexpr double kRingWidth = 5;

Point centreOf(const DisplayObject& object) {
    const Bounds b = object.contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

}  // namespace

FocusRing::FocusRing(const GroupPtr& layer, bool shownAtOnce) : layer_(layer), ring_(Rect::create(10, 10, 14)) {
    ring_->name = "focusRing";
    ring_->setFillColor(0, 0, 0, 0);
    ring_->setStrokeColor(30, 110, 235);
    ring_->strokeWidth = kRingWidth;
    ring_->touchable = false;
    ring_->isVisible = shownAtOnce;
    layer->insert(ring_);
}

FocusRing::~FocusRing() { ring_->removeSelf(); }

void FocusRing::setItems(std::vector<Item> items, const std::string& focus) {
    items_ = std::move(items);
    focus_ = 0;
    this->focus(focus);
}

void FocusRing::focus(const std::string& name) {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].name == name) focus_ = i;
    }
    refresh();
}

void FocusRing::press(const std::string& name) {
    for (const Item& item : items_) {
        if (item.name != name) continue;
        // A copy: what it does may replace the items, or the ring.
        const auto press = item.press;
        if (press) press();
        return;
    }
}

const FocusRing::Item* FocusRing::focused() const { return focus_ < items_.size() ? &items_[focus_] : nullptr; }

void FocusRing::refresh() {
    const GroupPtr layer = layer_.lock();
    if (!layer) return;
    // Always on top of what the layer holds, whatever was inserted since.
    layer->insert(ring_);
    const Item* item = focused();
    if (item == nullptr) {
        ring_->width = ring_->height = 0;
        return;
    }
    const Bounds b = item->area->contentBounds();
    const Point topLeft = layer->contentToLocal({b.xMin - kRingPadding, b.yMin - kRingPadding});
    const Point bottomRight = layer->contentToLocal({b.xMax + kRingPadding, b.yMax + kRingPadding});
    ring_->width = std::abs(bottomRight.x - topLeft.x);
    ring_->height = std::abs(bottomRight.y - topLeft.y);
    ring_->x = (topLeft.x + bottomRight.x) / 2;
    ring_->y = (topLeft.y + bottomRight.y) / 2;
}

// The nearest item whose centre lies ahead, a sideways step counted twice as far as one straight on.
void FocusRing::move(double dx, double dy) {
    const Item* from = focused();
    if (from == nullptr) return;
    const Point here = centreOf(*from->area);
    const std::size_t was = focus_;
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (i == focus_) continue;
        const Point there = centreOf(*items_[i].area);
        const double ahead = (there.x - here.x) * dx + (there.y - here.y) * dy;
        const double aside = std::abs((there.x - here.x) * dy - (there.y - here.y) * dx);
        if (ahead <= 0) continue;
        const double cost = ahead + 2 * aside;
        if (cost < best) {
            best = cost;
            focus_ = i;
        }
    }
    // Past the last one in that direction, round to the other end in the items' order.
    if (focus_ == was) focus_ = (focus_ + (dx + dy > 0 ? 1 : items_.size() - 1)) % items_.size();
}

bool FocusRing::key(const KeyEvent& event) {
    const std::string& k = event.keyName;
    const bool moves = k == "tab" || k == "left" || k == "right" || k == "up" || k == "down";
    const bool presses = k == "enter" || k == "space";
    if ((!moves && !presses) || event.ctrl || event.alt || items_.empty()) return false;
    if (event.phase != KeyEvent::Phase::Down) return shown();
    if (!shown()) {
        // The first key shows where the ring is; it moves from the next on.
        if (!moves) return false;
        ring_->isVisible = true;
        refresh();
        return true;
    }
    Item& item = items_[focus_];
    if (presses) {
        // A copy: what it does may replace the items, or the ring.
        const auto press = item.press;
        if (press && !event.repeat) press();
        return true;
    }
    if (k == "tab") {
        focus_ = (focus_ + (event.shift ? items_.size() - 1 : 1)) % items_.size();
    } else if ((k == "left" || k == "right") && item.slide) {
        item.slide(k == "left" ? -1 : 1);
    } else {
        move(k == "left" ? -1 : k == "right" ? 1 : 0, k == "up" ? -1 : k == "down" ? 1 : 0);
    }
    refresh();
    return true;
}

nlohmann::json FocusRing::toJson() const {
    const Bounds b = ring_->contentBounds();
    const Item* item = focused();
    return {{"focus", item != nullptr ? nlohmann::json(item->name) : nlohmann::json(nullptr)},
            {"shown", shown()},
            {"ring", {{"left", b.xMin}, {"top", b.yMin}, {"right", b.xMax}, {"bottom", b.yMax}}}};
}

}  // namespace zorvath::engine
