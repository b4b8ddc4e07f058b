#pragma once

#include "common/Tools.h"
#include "game/scene/GameState.h"
#include "game/touch/WorldTouch.h"

// Planks and stone columns: the long thin pieces, placed level in the length chosen on the toolbar.
namespace zorvath {

class GameScreen;

constexpr double PLANK_THICKNESS = 15;
constexpr double SMALL_PLANK_LENGTH = 105;
constexpr double PLANK_LENGTH_STEP = 60;
constexpr double MEDIUM_PLANK_LENGTH = SMALL_PLANK_LENGTH + PLANK_LENGTH_STEP;
constexpr double LARGE_PLANK_LENGTH = SMALL_PLANK_LENGTH + 2 * PLANK_LENGTH_STEP;

// A plank (WOOD_MODE) or column (COLUMN_MODE) with its normal and cracked pictures; no id, in no list
// and no layer.
PiecePtr CreateWood_Column(double x, double y, int type, double rotation, double length);

// A touch on empty space while the plank or column tool is chosen: the preview when it begins, the piece
// when it ends.
void HandleWood_Column(GameScreen& screen, const WorldTouch& event);

// The size buttons call this while a piece is selected: a placed piece keeps its length.
bool ResizeWood_StoneColumns(double length);

}  // namespace zorvath
