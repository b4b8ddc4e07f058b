#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Screen.h"
#include "engine/runtime/Engine.h"

namespace zorvath {

// The screens shown, bottom first: the level list or the game, and the windows opened above it. Keys go to
// the top first; the dump's `screen` names the topmost whole screen.
class ScreenStack {
public:
    explicit ScreenStack(engine::Engine& engine) : engine_(engine) {}
    ~ScreenStack();
    ScreenStack(const ScreenStack&) = delete;
    ScreenStack& operator=(const ScreenStack&) = delete;

    void push(std::shared_ptr<Screen> screen);
    // Takes the screen off wherever it stands (a window may close under another); nothing when it is not on.
    void remove(const Screen& screen);
    // `screen` takes the place of `old`, which leaves first; one already on the stack stays where it is.
    void replace(const Screen& old, std::shared_ptr<Screen> screen);

    bool contains(const Screen& screen) const;
    std::size_t size() const { return screens_.size(); }
    bool input(const engine::KeyEvent& key);
    std::string name() const;

private:
    std::vector<std::shared_ptr<Screen>>::iterator find(const Screen& screen);
    // After a change: every entry but the top one is covered.
    void restack();
    // The frame listener runs only while a screen on the stack wants frames.
    void updateFrames();

    engine::Engine& engine_;
    std::vector<std::shared_ptr<Screen>> screens_;
    std::optional<engine::FrameListenerId> frames_;
};

}  // namespace zorvath
