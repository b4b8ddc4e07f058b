#pragma once

namespace zorvath {

struct GameContext;
struct WorldLayers;

// The puff of dust where a piece vanishes, above the figures, with its sound. The editor's is `fast`:
// five times the simulation's speed.
void LoadPoof(const GameContext& context, WorldLayers& world, double x, double y, bool fast = false);

}  // namespace zorvath
