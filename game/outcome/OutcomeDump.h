#pragma once

#include <nlohmann/json.hpp>

#include "game/scene/GameState.h"

namespace zorvath {

// The end of the level as the dump shows it: `levelWon` (null until an attack has ended), `levelScore`,
// `materialPercentage`, `coins`, `newBest`, `progressSaved`, `overlay` ("levelComplete", "promo" or null),
// the score labels, and the level-complete screen's pictures and texts.
nlohmann::json DumpOutcome(const GameState& state);

}  // namespace zorvath
