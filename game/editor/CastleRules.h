#pragma once

#include <string>
#include <vector>

#include "game/scene/GameState.h"

namespace zorvath {

// What the editor would have refused of the castle that stands: a piece where no tap or drag puts one (in
// the ground, on another piece, a figure or the restrict line, off the grid, turned off its steps) or more of
// a kind than the level's budget. One line each, empty when a player could have built it.
std::vector<std::string> CastleRuleProblems(const GameState& state);

}  // namespace zorvath
