#pragma once

namespace zorvath {

class GameScreen;

// The puff of dust where a piece vanishes, above the figures, with its sound. The editor's is `fast`:
// five times the simulation's speed.
void LoadPoof(GameScreen& screen, double x, double y, bool fast = false);

}  // namespace zorvath
