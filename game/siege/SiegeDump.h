#pragma once

#include <nlohmann/json.hpp>

#include "game/scene/GameState.h"

namespace zorvath {

// The attack's part of the dump: the next shot, the projectile in flight, the split pieces and stuck maces,
// the camera follow and the pending checks.
nlohmann::json DumpSiege(const GameState& state);

}  // namespace zorvath
