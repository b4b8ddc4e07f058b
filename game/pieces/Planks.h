#pragma once

#include "game/pieces/PieceKinds.h"
#include "game/scene/GameState.h"
#include "game/touch/WorldTouch.h"

// Planks and stone columns: the long thin pieces, placed level in the length chosen on the toolbar.
namespace zorvath {

class GameScreen;

// A plank (WOOD_MODE) or column (COLUMN_MODE) with its normal and cracked pictures; no id, in no list
// and no layer.
PiecePtr CreateWood_Column(double x, double y, int type, double rotation, double length);

// A touch on empty space while the plank or column tool is chosen: the preview when it begins, the piece
// when it ends.
void HandleWood_Column(GameScreen& screen, const WorldTouch& event);

// The size buttons call this while a piece is selected: a placed piece keeps its length.
bool ResizeWood_StoneColumns(double length);

}  // namespace zorvath
