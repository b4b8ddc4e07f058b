#pragma once

#include <vector>

#include "common/Tools.h"
#include "game/pieces/OverlapShape.h"

namespace zorvath {

// A piece type's outline before rotation, about its centre (y down). Planks and columns are `len` by 15;
// the arch is four convex sub-polygons that leave its opening free.
std::vector<PointList> LocalOutline(PieceType type, double len);

}  // namespace zorvath
