#pragma once

#include "engine/scene/Geometry.h"
#include "game/scene/GameState.h"

// The selection handle: the selected piece's outline, a ring around it and a knob on the ring that turns it.
namespace zorvath {

// A block's ring, whatever its size; planks and columns use half their length.
constexpr double BLOCK_HANDLE_RADIUS = 100;
// On screen, whatever the zoom.
constexpr double KNOB_SCREEN_RADIUS = 30;
constexpr double HANDLE_STROKE_WIDTH = 4;
// A touch grabs the knob this far from its centre; after a turn the box shrinks to half.
constexpr double KNOB_GRAB_HALF = 30;
constexpr double TURNED_KNOB_GRAB_HALF = 15;

// Ring fills: the normal one, and the verdicts of the placement judgement.
constexpr engine::Color RING_FILL{10, 20, 80, 50};
constexpr engine::Color RING_CLEAR{0, 255, 0, 150};
constexpr engine::Color RING_BLOCKED{255, 0, 0, 150};
constexpr engine::Color RING_TURN_BLOCKED{200, 40, 40, 150};
constexpr engine::Color RING_STROKE{200, 200, 200, 150};
constexpr engine::Color KNOB_STROKE{0, 200, 200, 150};

// Replaces any handle by a new one on the piece, knob to the right, `theta` 0.
void CreateRotationHandle(GameState& state, const PiecePtr& piece);
void RemoveRotationHandle(GameState& state);
// Moves the knob's hit box to where the knob is now.
void UpdateRotationHandle(GameState& state);
// Strictly inside the knob's hit box, in world units.
bool isPointInRotationHandle(const GameState& state, double x, double y);
// Does nothing while no handle is shown.
void SetRingFill(GameState& state, engine::Color fill);

}  // namespace zorvath
