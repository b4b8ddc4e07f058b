#pragma once

#include "game/editor/WorldTouch.h"

// Placing by a tap on empty space: the touch begins, a preview on the grid point, selected and coloured by
// the judgement; it ends, the piece is placed unless it would sink into the ground or its kind has run out.
// A blocked piece is placed too, but marked overlapping. The preview goes either way.
namespace zorvath {

class GameScreen;

// While a block tool is chosen.
void HandleStone_MudBlock(GameScreen& screen, const WorldTouch& event);
// While the plank or column tool is chosen, in the length chosen on the toolbar.
void HandleWood_Column(GameScreen& screen, const WorldTouch& event);

}  // namespace zorvath
