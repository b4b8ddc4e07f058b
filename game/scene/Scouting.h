#pragma once

#include <nlohmann/json.hpp>

#include "game/scene/GameState.h"
#include "ui/Button.h"

// While building, a look at the barbarians' camp and back (the spyglass on the toolbar, or the C key): the
// camera frames the camp as the attack will, holds, and returns where it was. Until the level's first attack
// the first shot's line of fire is drawn faintly from the siege engine: the way it flies, not where it lands,
// so that the level stays a puzzle.
namespace zorvath {

class GameScreen;

constexpr double SCOUT_MOVE_MS = 800;
constexpr double SCOUT_HOLD_MS = 1500;
constexpr const char* SCOUT_KEY = "c";

bool ScoutMode(GameScreen& screen, ui::ButtonEvent& event);
// Starts the look, unless one is under way or the world is not taking input.
void Scout(GameScreen& screen);
// The attack begins: a look under way ends where it stands.
void CancelScout(GameScreen& screen);
void AddScoutKey(GameScreen& screen);

// From the siege engine's release point, along the first armory entry's push.
void DrawFireHint(GameScreen& screen);
void RemoveFireHint(GameState& state);

// `phase` ("toCamp", "atCamp", "back" or null) and `fireHint` (null once gone, else its `angle`, `x`, `y`).
nlohmann::json DumpScouting(const GameState& state);

}  // namespace zorvath
