#pragma once

#include "common/Globals.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Scope.h"

namespace zorvath {

// What a part of the game screen may reach besides the state it is handed: the engine, the globals, what
// lives as long as the screen and what as long as the open level, and the usable screen.
struct GameContext {
    engine::Engine& engine;
    const Globals& globals;
    engine::Scope& screenScope;
    engine::Scope& levelScope;
    double screenWidth;
    double screenHeight;
};

}  // namespace zorvath
