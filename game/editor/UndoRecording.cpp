/*
 * Writes the undo history that UndoStep and UndoBlock take back: a stacked piece whose own `undo`
 * list is empty counts there as a placement.
 */
#include "game/editor/UndoRecording.h"

#include <algorithm>

namespace zorvath {

void RecordPlacement(EditingState& editing, const PiecePtr& piece) { editing.UndoStack.push_back(piece); }

void RecordEdit(EditingState& editing, const PiecePtr& piece, UndoEntry before) {
    piece->undo.push_back(before);
    editing.UndoStack.push_back(piece);
}

UndoEntry PoseOf(const Piece& piece) { return {piece.x, piece.y, piece.rotation, 1}; }

void TakeOffUndoStack(EditingState& editing, const Piece& piece) {
    auto& stack = editing.UndoStack;
    const auto it = std::find_if(stack.begin(), stack.end(),
                                 [&](const PiecePtr& p) { return p && p->id == piece.id; });
    if (it != stack.end()) stack.erase(it);
}

}  // namespace zorvath
