#pragma once

#include "game/scene/AttackMarksState.h"
#include "game/sim/SimState.h"
#include "game/world/GameContext.h"
#include "game/world/WorldLayers.h"

namespace zorvath {

// What a blow acts on: the simulation's bodies and lists, the world with its figures, the attack's marks,
// and the engine and globals for its sounds and the removals that wait for the end of the step. Copied into
// the listeners, so every part must live as long as the game screen.
struct DamageScene {
    const GameContext& context;
    SimState& sim;
    WorldLayers& world;
    AttackMarksState& marks;
};

}  // namespace zorvath
