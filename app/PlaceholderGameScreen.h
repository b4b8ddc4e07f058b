#pragma once

#include <functional>
#include <string>

#include "app/Config.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Group.h"

namespace zorvath {

// Stands in for the game screen until it lands: the level's number on a plain field and a way back. It offers
// the same calls the shell makes on the real one.
class PlaceholderGameScreen {
public:
    PlaceholderGameScreen(engine::Engine& engine, const Globals& globals, std::function<void()> returnToLevels);

    // Builds the screen at the origin and returns its root group; this one never fails to load.
    engine::GroupPtr LoadLevel(int level, int region);
    const std::string& loadError() const { return loadError_; }
    // Removes everything the screen shows.
    void ClearLevel();

private:
    engine::Engine& engine_;
    const Globals& globals_;
    std::function<void()> returnToLevels_;
    engine::GroupPtr root_;
    std::string loadError_;
};

}  // namespace zorvath
