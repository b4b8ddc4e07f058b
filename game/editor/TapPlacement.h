#pragma once

#include <functional>
#include <vector>

#include "game/scene/GameState.h"
#include "game/touch/WorldTouch.h"

namespace zorvath {

class GameScreen;

// What placing by a tap needs to know of a family of pieces (planks and columns, or blocks).
struct TapPlacement {
    PiecePtr GameState::*preview;
    std::vector<PiecePtr> GameState::*list;
    engine::GroupPtr GameState::*layer;
    // Added to the grid point's y: a level plank's top edge lies on the grid line.
    double yOffset;
    // A piece of the current tool's type, level, centred on the point.
    std::function<PiecePtr(const GameState&, Point)> make;
};

// The touch begins: a preview on the grid point, selected and coloured by the judgement. It ends: the
// piece is placed unless it would sink into the ground or its kind has run out; a blocked piece is
// placed too, but marked overlapping. The preview goes either way.
void HandleTapPlacement(GameScreen& screen, const WorldTouch& event, const TapPlacement& family);

}  // namespace zorvath
