#include "game/editor/UndoRecording.h"

#include <algorithm>

namespace zorvath {

void RecordPlacement(GameState& state, const PiecePtr& piece) { state.UndoStack.push_back(piece); }

void RecordEdit(GameState& state, const PiecePtr& piece, UndoEntry before) {
    piece->undo.push_back(before);
    state.UndoStack.push_back(piece);
}

UndoEntry PoseOf(const Piece& piece) { return {piece.x, piece.y, piece.rotation, 1}; }

void TakeOffUndoStack(GameState& state, const Piece& piece) {
    auto& stack = state.UndoStack;
    const auto it = std::find_if(stack.begin(), stack.end(),
                                 [&](const PiecePtr& p) { return p && p->id == piece.id; });
    if (it != stack.end()) stack.erase(it);
}

}  // namespace zorvath
