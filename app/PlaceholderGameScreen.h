#pragma once

#include <functional>

#include "app/Config.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Group.h"

namespace zorvath {

// Stands in for the game screen until it lands: the level's number on a plain field and a way back. It offers
// the same calls the shell makes on the real one.
class PlaceholderGameScreen {
public:
    PlaceholderGameScreen(engine::Engine& engine, Globals& globals, std::function<void()> returnToLevels);

    // Builds the screen at the origin and returns its root group.
    engine::GroupPtr LoadLevel(int level, int region);
    // Removes everything the screen shows.
    void ClearLevel();

private:
    engine::Engine& engine_;
    Globals& globals_;
    std::function<void()> returnToLevels_;
    engine::GroupPtr root_;
};

}  // namespace zorvath
