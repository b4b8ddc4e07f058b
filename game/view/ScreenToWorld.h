#pragma once

#include "game/scene/GameState.h"

namespace zorvath {

constexpr double gridStep = 15;

// Screen point to world point, from where the world's origin lies on screen (either side of the screen's
// top-left corner) and `zoomFactor`.
// Placing, dragging and turning snap to the grid; picking and erasing use whole units.
Point ConvertdrawingScreenToView(const GameState& state, double sx, double sy);
Point ConvertdrawingScreenToView1(const GameState& state, double sx, double sy);
// Without any rounding.
Point ScreenToWorldPoint(const GameState& state, double sx, double sy);
// The way back: where a world point lies on screen.
Point WorldToScreenPoint(const GameState& state, Point world);

}  // namespace zorvath
