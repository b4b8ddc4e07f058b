#pragma once

#include <nlohmann/json.hpp>

#include "game/scene/GameState.h"

namespace zorvath {

// The simulation's part of the game screen's dump: the run's state, every body and joint of the world,
// the sensors.
nlohmann::json DumpSimulation(const GameState& state);

}  // namespace zorvath
