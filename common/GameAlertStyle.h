#pragma once

#include "engine/runtime/Engine.h"
#include "engine/system/AlertStyle.h"

namespace zorvath {

// The alert panel in the game's look: its font, its wooden panel and its push buttons.
engine::AlertStyle GameAlertStyle(engine::Engine& engine);

}  // namespace zorvath
