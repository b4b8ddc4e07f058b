#pragma once

#include "game/pieces/PieceKinds.h"
#include "game/scene/GameState.h"
#include "game/touch/WorldTouch.h"

// Blocks: stone blocks, mud bricks, barrels, arches and spires, each of one fixed size.
namespace zorvath {

class GameScreen;

// A block with its pictures; no id, in no list and no layer.
PiecePtr CreateStone_MudBlock1(double x, double y, int type, double rotation = 0);

// A touch on empty space while a block tool is chosen: the preview when it begins, the block when it ends.
void HandleStone_MudBlock(GameScreen& screen, const WorldTouch& event);

}  // namespace zorvath
