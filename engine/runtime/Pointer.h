#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/Geometry.h"
#include "engine/scene/Group.h"

namespace zorvath::engine {

class Stage;

// A finger of its own for the gamepad and the keys: a cursor over every screen that taps, drags and lifts
// through the same touch routing as the mouse. It rests at the middle of the screen until moved, and shows
// once used.
class Pointer {
public:
    static constexpr long kTouchId = 2'000'000'000;

    explicit Pointer(Stage& stage);
    ~Pointer();
    Pointer(const Pointer&) = delete;
    Pointer& operator=(const Pointer&) = delete;

    Point where() const { return at_; }
    bool shown() const { return cursor_->isVisible; }
    bool pressed() const { return pressed_; }
    // Within the content area; a drag while pressed.
    void moveBy(double dx, double dy, double nowMs);
    void press(double nowMs);
    void release(double nowMs);
    // Out of sight, as when the d-pad takes over; a press under way is let go first.
    void hide(double nowMs);
    // `x`, `y`, `shown`, `pressed`.
    nlohmann::json toJson() const;

private:
    void show();

    Stage& stage_;
    GroupPtr cursor_;
    Point at_;
    bool pressed_ = false;
};

}  // namespace zorvath::engine
