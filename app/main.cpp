/*
 * Passes the launcher a callback that starts the game and returns its owning pointer with the type
 * erased.
 */
#include "app/Application.h"
#include "engine/runtime/Launcher.h"

int main(int argc, char** argv) {
    return zorvath::engine::launch(argc, argv, ZORVATH_VERSION, [](zorvath::engine::Engine& engine,
                                                                   const zorvath::engine::LaunchContext& ctx) {
        return std::static_pointer_cast<void>(zorvath::Application::start(engine, ctx));
    });
}
