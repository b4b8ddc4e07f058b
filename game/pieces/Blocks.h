#pragma once

#include "game/pieces/PieceKinds.h"
#include "game/pieces/Piece.h"

// Blocks: stone blocks, mud bricks, barrels, arches and spires, each of one fixed size.
namespace zorvath {

// A block with its pictures; no id, in no list and no layer.
PiecePtr CreateStone_MudBlock1(double x, double y, PieceType type, double rotation = 0);

}  // namespace zorvath
