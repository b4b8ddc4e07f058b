#pragma once

#include "common/Tools.h"
#include "game/scene/GameState.h"

namespace zorvath {

class GameScreen;

// Whether one more piece of the current tool's kind may be placed. When a kind has run out, `showAlert` asks
// for the shortage pop-up. With infinite material the answer is yes, but the pop-up still shows.
bool isMaterialAvailable(GameScreen& screen, bool showAlert);

// Takes one piece of that type from the budget (`consume`) or gives one back, then refreshes the counts.
// Every change of the budget goes through here.
void UpdateMaterialCount(GameState& state, PieceType type, bool consume);

// Rewrites the count of every material button on the toolbar.
void UpdateMaterialDisplay(GameState& state);

// Every counter back to the level file's count, the display with them.
void RestoreStartingMaterial(GameState& state);

}  // namespace zorvath
