#pragma once

namespace zorvath {

class GameScreen;
struct GameState;

// The points of a won level over the whole world: each living figure's above it, and a replica of the build
// toolbar along the bottom with each material's leftover points above its icon. Built in the world group
// while it shows whole; the labels then pop up and stay until the level-complete screen, which tells the
// same points part by part, takes over from them.
void DisplayScore(GameScreen& screen);

// One frame of the labels' animation.
void ScoreAnim(GameScreen& screen);

// Stops the animation and removes the labels with the replica.
void RemoveScoreLabels(GameScreen& screen);

}  // namespace zorvath
