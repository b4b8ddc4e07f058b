#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/runtime/Options.h"
#include "engine/store/ConfigFile.h"

namespace zorvath::engine {

class Engine;

struct LaunchContext {
    Options options;
    // Set when the player's store could not be used and a fresh one was started: the game tells the player.
    std::string storeProblem;
    // The player's configuration file as read; what its keys mean is the game's to say.
    ConfigFile config;
};

// Builds the game on a ready engine; what it returns is kept alive for the run.
using GameFactory = std::function<std::shared_ptr<void>(Engine&, const LaunchContext&)>;

// Reads the command line, opens the store, builds the engine with the window or the headless services,
// starts the game and runs it. Returns the process exit status (2 for a bad command line).
int launch(int argc, char** argv, const std::string& version, const GameFactory& makeGame);

}  // namespace zorvath::engine
