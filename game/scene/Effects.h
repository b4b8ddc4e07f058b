#pragma once

#include "engine/sprite/Sprite.h"
#include "level/SpriteSheets.h"

namespace zorvath {

struct GameContext;
struct WorldLayers;

// A grid sheet's animation played once at a world point, above the figures; when it ends it takes its
// sheet, and so itself, away. `durationMs` replaces the sequence's own time when given. Null without a world.
engine::SpritePtr PlayGridEffect(const GameContext& context, WorldLayers& world, const GridSheet& grid, double x, double y, double durationMs = 0);

}  // namespace zorvath
