#pragma once

#include <nlohmann/json.hpp>

#include "game/scene/GameState.h"

namespace zorvath {

// The game screen's section of the headless dump, under the game's own names.
nlohmann::json DumpGameScreen(const GameState& state);

}  // namespace zorvath
