/*
 * Plays the burst effect and its sound at a point, or neither when there is no character layer.
 */
#include "game/editor/Poof.h"

#include "common/Sounds.h"
#include "game/scene/Effects.h"
#include "game/world/GameContext.h"
#include "game/world/WorldLayers.h"

namespace zorvath {

namespace {

constexpr double kFastPoofSpeedUp = 5;

}  // namespace

void LoadPoof(const GameContext& context, WorldLayers& world, double x, double y, bool fast) {
    if (!world.characterLayer) return;
    const GridSheet& burst = BURST_SHEET;
    // When fast, a sequence time of 1000 is passed as 200.
    PlayGridEffect(context, world, burst, x, y, fast ? burst.sequence.time / kFastPoofSpeedUp : 0);
    PlaySound(context.engine.audio(), context.globals, "poof.mp3");
}

}  // namespace zorvath
