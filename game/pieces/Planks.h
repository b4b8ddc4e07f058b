#pragma once

#include "game/pieces/PieceKinds.h"
#include "game/pieces/Piece.h"

// Planks and stone columns: the long thin pieces, placed level in the length chosen on the toolbar.
namespace zorvath {

// A plank or a column with its normal and cracked pictures; no id, in no list
// and no layer.
PiecePtr CreateWood_Column(double x, double y, PieceType type, double rotation, double length);

}  // namespace zorvath
