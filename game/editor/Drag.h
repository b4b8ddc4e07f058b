#pragma once

#include "game/scene/GameState.h"
#include "game/editor/WorldTouch.h"

// Dragging a placed piece over the grid.
namespace zorvath {

class GameScreen;

// The piece a dispatcher index names (see `plankIndexOffset`); null when there is none.
PiecePtr PieceAt(const GameState& state, std::size_t index);
// One event of a drag; the began event names the piece in its `index`.
void MoveObject(GameScreen& screen, const WorldTouch& event);
// Shifts the outline with the piece, without rebuilding it.
void UpdateMovedObject(Piece& piece, double dx, double dy);
// Back to where the current drag started, when that is known.
void MoveObjectToOriginalPos(Piece& piece);

}  // namespace zorvath
