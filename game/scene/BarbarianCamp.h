#pragma once

#include "game/scene/GameState.h"

namespace zorvath {

// The siege engine's picture in build mode.
constexpr double SIEGE_ENGINE_WIDTH = 251;
constexpr double SIEGE_ENGINE_HEIGHT = 280;

// The camp at the first barbarian point, appended to the world as its last child. In build mode it is
// the siege engine's still picture standing on that point.
void AddBarbarians(GameState& state);

}  // namespace zorvath
