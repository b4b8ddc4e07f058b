#pragma once

#include "game/pieces/PieceKinds.h"
#include "game/pieces/Piece.h"

// Planks and stone columns: the long thin pieces, placed level in the length chosen on the toolbar.
namespace zorvath {

// A plank (WOOD_MODE) or column (COLUMN_MODE) with its normal and cracked pictures; no id, in no list
// and no layer.
PiecePtr CreateWood_Column(double x, double y, int type, double rotation, double length);

}  // namespace zorvath
