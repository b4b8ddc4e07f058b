#pragma once

#include <string>
#include <variant>

#include "engine/scene/TouchEvent.h"

namespace zorvath::engine {

// Device keys by name: "back", "escape", "left", "right", "up", "down", "+", "-", "z", "f11" and so on; the
// mouse's right button is the key "mouse-right".
struct KeyEvent {
    std::string keyName;
    enum class Phase { Down, Up } phase = Phase::Down;
    bool ctrl = false;
    // A key held down sends its down phase again and again.
    bool repeat = false;
    bool alt = false;
    bool shift = false;
};

const char* keyPhaseName(KeyEvent::Phase phase);

// A zoom gesture about a point in content coordinates: the mouse wheel or a trackpad pinch.
// factor > 1 zooms in.
struct ZoomGesture {
    double x = 0, y = 0;
    double factor = 1;
    // Ctrl held on the wheel: the editor turns the selected piece instead.
    bool ctrl = false;
};

struct TouchInput {
    TouchPhase phase = TouchPhase::Began;
    long id = 0;
    double x = 0, y = 0;
};

// What the desktop does to the game's window.
struct WindowEvent {
    enum class Kind { FocusLost, FocusGained, Minimised, Restored } kind = Kind::FocusLost;
};

const char* windowEventName(WindowEvent::Kind kind);

// A game controller plugged in or out, a button, or an axis, by SDL's names for them ("a", "dpup",
// "leftshoulder"; "leftx", "lefttrigger").
struct PadEvent {
    enum class Kind { Added, Removed, Button, Axis } kind = Kind::Added;
    std::string name;
    bool down = false;  // a button
    double value = 0;   // an axis: -1 to 1 for a stick (right, down), 0 to 1 for a trigger
};

using InputEvent = std::variant<TouchInput, KeyEvent, ZoomGesture, WindowEvent, PadEvent>;

}  // namespace zorvath::engine
