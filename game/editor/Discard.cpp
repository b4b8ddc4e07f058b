/*
 * Hides discarded pieces and returns their material, and clears the tool and the selection.
 */
#include "game/editor/Discard.h"

#include "game/editor/Poof.h"
#include "game/editor/SelectionHandle.h"
#include "game/editor/UndoRecording.h"
#include "game/scene/GameScreen.h"
#include "game/toolbar/Budget.h"
#include "game/toolbar/Toolbar.h"

namespace zorvath {

void PutAway(GameScreen& screen, Piece& piece, bool poof) {
    piece.isVisible = false;
    if (poof) LoadPoof(screen.context(), screen.state().world, piece.x, piece.y, true);
    UpdateMaterialCount(screen.state(), piece.lineType, false);
}

void RemoveOverlapped(GameScreen& screen) {
    GameState& state = screen.state();
    // An overlap flag that is not set counts as no overlap.
    if (!state.editing.rotationHandle || state.editing.rotationHandle->obj->isOverlap != true) return;
    Piece& piece = *state.editing.rotationHandle->obj;
    PutAway(screen, piece, true);
    if (piece.undo.empty()) TakeOffUndoStack(state.editing, piece);
    // The handle goes last, because `piece` was reached through it.
    RemoveRotationHandle(state);
}

void unselectTool(GameScreen& screen) {
    GameState& state = screen.state();
    state.editing.currentTool = NO_TOOL;
    state.editing.previousTool = NO_TOOL;
    UpdateBuildIconStatus(state);
    // Has to come before the handle is dropped, since it finds the overlapping piece through the
    // handle.
    RemoveOverlapped(screen);
    RemoveRotationHandle(state);
}

}  // namespace zorvath
