#pragma once

#include "game/scene/GameState.h"
#include "game/editor/WorldTouch.h"

// Turning the selected piece by its knob, in steps of 15 degrees.
namespace zorvath {

class GameScreen;

constexpr double TURN_STEP_DEGREES = 15;

// One event of a turn of the handle's piece.
void RotateObject(GameScreen& screen, const WorldTouch& event);
// Turns the selected piece by whole steps, clockwise for positive ones, judged as a turn by the knob is
// when it is let go.
void TurnSelectedPiece(GameScreen& screen, int steps);
// Back to the angle the current turn started from, when that is known.
void RotateObjectToOriginalAngle(Piece& piece);

}  // namespace zorvath
