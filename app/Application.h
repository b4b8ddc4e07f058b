#pragma once

#include <memory>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Launcher.h"

namespace zorvath {

// The game as a whole: owns the screens and the state they share.
class Application {
public:
    static std::shared_ptr<Application> start(engine::Engine& engine, const engine::LaunchContext& context);

    explicit Application(engine::Engine& engine);

private:
    void showPlaceholder();
    engine::Engine& engine_;
};

}  // namespace zorvath
