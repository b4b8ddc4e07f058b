#pragma once

#include <nlohmann/json.hpp>

#include "game/scene/GameState.h"

namespace zorvath {

// The touch part of the game screen's dump: the fingers on the world, the pinch, the pan, the glide and
// whether a zoom step may start.
nlohmann::json DumpTouch(const GameState& state);

}  // namespace zorvath
