#pragma once

#include "engine/runtime/Engine.h"

namespace zorvath {

// From now on a save that the device refuses is told in a "Zorvath" alert with the plain reason; the store
// tells each kind of failure once until a save succeeds again. The game goes on either way.
void TellFailedSaves(engine::Engine& engine);

}  // namespace zorvath
