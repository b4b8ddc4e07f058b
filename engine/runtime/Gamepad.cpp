/*
 * Turns controller events into key events and pointer moves. Buttons and triggers act as their
 * event arrives, while the stick's lean is only stored by the event and applied by the per-frame
 * call, so a stick held still keeps moving the pointer. Keys go straight to the callback given at
 * construction.
 */
#include "engine/runtime/Gamepad.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <tuple>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/runtime/Engine.h"

namespace zorvath::engine {

namespace {

struct ButtonKey {
    std::string_view button, key;
    bool ctrl = false;
};

// The A button is missing here because its meaning depends on the pointer; it is handled before
// this table is searched.
constexpr ButtonKey kButtonKeys[] = {
    {"dpup", "up"},   {"dpdown", "down"}, {"dpleft", "left"},        {"dpright", "right"},
    {"b", "escape"},  {"start", "s"},     {"back", "f1"},            {"x", "delete"},
    {"y", "z", true}, {"leftshoulder", "q"}, {"rightshoulder", "e"}, {"rightstick", "space"},
};

}  // namespace

Gamepad::Gamepad(Pointer& pointer, std::function<void(const KeyEvent&)> key)
    : pointer_(pointer), key_(std::move(key)) {}

void Gamepad::sendKey(const std::string& name, bool down, bool ctrl) {
    KeyEvent k;
    k.keyName = name;
    k.phase = down ? KeyEvent::Phase::Down : KeyEvent::Phase::Up;
    k.ctrl = ctrl;
    key_(k);
}

void Gamepad::handle(const PadEvent& event, double nowMs) {
    switch (event.kind) {
        case PadEvent::Kind::Added: ++connected_; break;
        case PadEvent::Kind::Removed:
            // Stops at 0, so a removal without a matching connection cannot make the count
            // negative.
            connected_ = std::max(0, connected_ - 1);
            // A pulled-out pad lets go of whatever it held.
            stickX_ = stickY_ = 0;
            pointer_.release(nowMs);
            aIsFinger_ = false;
            break;
        case PadEvent::Kind::Button: button(event.name, event.down, nowMs); break;
        case PadEvent::Kind::Axis:
            if (event.name == "leftx") stickX_ = event.value;
            if (event.name == "lefty") stickY_ = event.value;
            for (auto [name, held, key] : {std::tuple{"lefttrigger", &leftTrigger_, "-"},
                                           std::tuple{"righttrigger", &rightTrigger_, "+"}}) {
                if (event.name != name) continue;
                // Keys are sent on crossing the threshold only: values 0.3, 0.6, 0.8, 0.4 give one
                // press at 0.6 and one release at 0.4.
                const bool now = event.value >= kTriggerPressed;
                if (now != *held) sendKey(key, now);
                *held = now;
            }
            break;
    }
}

void Gamepad::button(const std::string& name, bool down, double nowMs) {
    if (name == "a") {
        // Decided on the press and kept for the release, so a pointer that hides or shows in
        // between cannot split the pair between Enter and the finger.
        if (down) aIsFinger_ = pointer_.shown();
        if (!aIsFinger_) {
            sendKey("enter", down);
        } else if (down) {
            pointer_.press(nowMs);
        } else {
            pointer_.release(nowMs);
        }
        return;
    }
    // A name not in the table sends nothing.
    for (const ButtonKey& b : kButtonKeys) {
        if (name != b.button) continue;
        // The d-pad moves a focus ring or the view: the pointer steps aside.
        if (name.starts_with("dp") && !pointer_.pressed()) pointer_.hide(nowMs);
        sendKey(std::string(b.key), down, b.ctrl);
    }
}

bool Gamepad::frame(double nowMs) {
    // Round the middle, so that a lean along one axis still steers a little along the other.
    if (std::hypot(stickX_, stickY_) < kDeadZone) return false;
    const double x = stickX_, y = stickY_;
    // At full lean this is 700 / 60, about 11.67 units a call; a lean of 0.5 moves half that. The
    // lean is not rescaled past the dead zone, so movement begins at about 2.33 units.
    const double step = kPointerSpeed * Engine::kFrameMs / 1000.0;
    pointer_.moveBy(x * step, y * step, nowMs);
    return true;
}

nlohmann::json Gamepad::toJson() const { return {{"connected", connected_}, {"stick", {{"x", stickX_}, {"y", stickY_}}}}; }

}  // namespace zorvath::engine
