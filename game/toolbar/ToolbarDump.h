#pragma once

#include <nlohmann/json.hpp>

#include "game/scene/GameState.h"

namespace zorvath {

// The toolbar's part of the game screen's dump: the material buttons' counts, what is pressed and shown,
// `buttonHeld` and the guarded buttons' flags. Null before the toolbar exists.
nlohmann::json DumpToolbar(const GameState& state);

}  // namespace zorvath
