#pragma once

#include "game/scene/GameState.h"

namespace zorvath {

// Makes the figures, kings first, then queens, nobles and guards, each standing on its level point, in
// a new `characterLayer` above the grid. Returns the middle of the figures' centres.
Point LoadCharacters(GameState& state);
// Forgets the figures and removes their layer.
void ClearCharacters(GameState& state);

}  // namespace zorvath
