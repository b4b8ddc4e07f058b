#pragma once

// The barbarian camp: the siege engine, its commander and a barbarian, at the level's first barbarian point.
namespace zorvath {

class GameScreen;

// The siege engine's still picture, as build mode shows it.
constexpr double SIEGE_ENGINE_WIDTH = 251;
constexpr double SIEGE_ENGINE_HEIGHT = 280;
constexpr double COMMANDER_SCALE = 0.7;

// Appended to the world as its last child. The siege engine's sprite waits hidden behind its still picture.
void AddBarbarians(GameScreen& screen);

}  // namespace zorvath
