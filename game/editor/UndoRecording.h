#pragma once

#include "game/editor/EditingState.h"

// How editing feeds the undo history: a piece goes on `UndoStack` once per recorded edit, and every edit
// but a placement also leaves the piece's earlier state in its own `undo` list.
namespace zorvath {

void RecordPlacement(EditingState& editing, const PiecePtr& piece);
void RecordEdit(EditingState& editing, const PiecePtr& piece, UndoEntry before);
// The piece's pose now, as the entry an erasure leaves.
UndoEntry PoseOf(const Piece& piece);
// Takes the oldest occurrence of the piece (by id) off the stack: a discarded piece and its placement go
// together.
void TakeOffUndoStack(EditingState& editing, const Piece& piece);

}  // namespace zorvath
