#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/runtime/InputEvents.h"

namespace zorvath {

// One entry of the screen stack: a whole screen (the level list, the game) or a window above one (help,
// credits). The stack calls these; a screen never calls another screen.
class Screen {
public:
    virtual ~Screen() = default;

    // What the dump's `screen` says while this is the topmost whole screen; empty for a window.
    virtual std::string name() const = 0;
    // Pushed on the stack (or put in the place of another): show yourself.
    virtual void enter() {}
    // Taken off the stack: take yourself off the stage.
    virtual void leave() {}
    // Once a frame while on the stack, for the screens that ask for it.
    virtual bool wantsFrames() const { return false; }
    virtual void frame(double /*nowMs*/) {}
    // Another entry stands above this one, or no longer does.
    virtual void setCovered(bool /*covered*/) {}
    // A key, offered from the top of the stack down until one takes it.
    virtual bool input(const engine::KeyEvent& /*key*/) { return false; }
    // The screen's part of the headless dump, under its own key.
    virtual nlohmann::json dump() const { return nullptr; }
};

}  // namespace zorvath
