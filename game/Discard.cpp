/*
 * Takes pieces out of play by hiding them and updating the material count, and clears the tool
 * selection.
 */
#include "game/Discard.h"

#include "game/Budget.h"
#include "game/GameScreen.h"
#include "game/Poof.h"
#include "game/SelectionHandle.h"
#include "game/Toolbar.h"
#include "game/UndoRecording.h"

namespace zorvath {

void PutAway(GameScreen& screen, Piece& piece, bool poof) {
    piece.isVisible = false;
    if (poof) LoadPoof(screen, piece.x, piece.y, true);
    UpdateMaterialCount(screen.state(), piece.lineType, false);
}

void RemoveOverlapped(GameScreen& screen) {
    GameState& state = screen.state();
    // A piece not yet judged has no value here, which differs from true, so it stays.
    if (!state.rotationHandle || state.rotationHandle->obj->isOverlap != true) return;
    Piece& piece = *state.rotationHandle->obj;
    PutAway(screen, piece, true);
    if (piece.undo.empty()) TakeOffUndoStack(state, piece);
    RemoveRotationHandle(state);
}

void unselectTool(GameScreen& screen) {
    GameState& state = screen.state();
    state.currentTool = -1;
    state.previousTool = -1;
    UpdateBuildIconStatus(state);
    // Needs the rotation handle to find the piece, so it runs before the handle is removed; the
    // next call covers a piece that did not overlap.
    RemoveOverlapped(screen);
    RemoveRotationHandle(state);
}

}  // namespace zorvath
