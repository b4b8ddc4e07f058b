#pragma once

#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/runtime/InputEvents.h"
#include "engine/runtime/Pointer.h"

namespace zorvath::engine {

// Game controllers as the keys and the pointer that the screens already answer: the d-pad as the arrows,
// A as Enter (or, while the pointer shows, as its finger), B as Escape, Start as S (start or stop the
// attack), Back as F1, X as Delete, Y as Ctrl+Z, the shoulders as Q and E (turn), the triggers as - and +
// (zoom). The left stick moves the pointer, faster the further it leans.
class Gamepad {
public:
    // Pointer speed at full lean, in content units a second.
    static constexpr double kPointerSpeed = 700;
    static constexpr double kDeadZone = 0.2;
    static constexpr double kTriggerPressed = 0.5;

    Gamepad(Pointer& pointer, std::function<void(const KeyEvent&)> key);

    void handle(const PadEvent& event, double nowMs);
    // Once a shown frame: the stick's lean moves the pointer. True when it moved.
    bool frame(double nowMs);
    // `connected` (how many are plugged in), `stick` (`x`, `y`).
    nlohmann::json toJson() const;

private:
    void button(const std::string& name, bool down, double nowMs);
    void sendKey(const std::string& name, bool down, bool ctrl = false);

    Pointer& pointer_;
    std::function<void(const KeyEvent&)> key_;
    int connected_ = 0;
    double stickX_ = 0, stickY_ = 0;
    bool leftTrigger_ = false, rightTrigger_ = false;
    // A went down as the pointer's finger: its release is the pointer's too.
    bool aIsFinger_ = false;
};

}  // namespace zorvath::engine
