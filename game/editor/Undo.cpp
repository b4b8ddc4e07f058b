#include "game/editor/Undo.h"

#include "common/Sounds.h"
#include "game/editor/CastleClipboard.h"
#include "game/editor/SelectionHandle.h"
#include "game/scene/GameScreen.h"
#include "game/toolbar/Budget.h"
#include "game/toolbar/Toolbar.h"

namespace zorvath {

bool UndoMode(GameScreen& screen, ui::ButtonEvent& event) {
    if (event.phase == ui::ButtonPhase::Release && BuildControlsAct(screen.state())) UndoStep(screen);
    return true;
}

void UndoStep(GameScreen& screen) {
    GameState& state = screen.state();
    RemoveRotationHandle(state);
    PlayClick(screen.engine().audio(), screen.globals());
    if (state.editing.UndoStack.empty()) {
        UndoPaste(state);
        return;
    }
    const PiecePtr piece = state.editing.UndoStack.back();
    UndoBlock(state, *piece);
    state.editing.UndoStack.pop_back();
}

void UndoBlock(GameState& state, Piece& piece) {
    if (piece.undo.empty()) {
        // A piece already hidden (dropped in the ground or erased while overlapping, which record nothing)
        // gave its material back then: giving it again would make material out of nothing.
        if (piece.isVisible) UpdateMaterialCount(state, piece.lineType, false);
        piece.removed = true;
        piece.isVisible = false;
        piece.isValid = false;
        return;
    }
    const UndoEntry entry = piece.undo.back();
    piece.undo.pop_back();
    piece.x = entry.x;
    piece.y = entry.y;
    // Erased, discarded or dropped in the ground: coming back takes its material again, asked or not, since
    // steps go newest first and the budget returns to what it was before the edit.
    if (entry.visible == 1 && !piece.isVisible) UpdateMaterialCount(state, piece.lineType, true);
    piece.isVisible = entry.visible == 1;
    if (entry.rotation) piece.rotation = *entry.rotation;
    UpdateBounds(piece);
}

void AddUndoShortcut(GameScreen& screen) {
    screen.addKeyListener([&screen](const engine::KeyEvent& key) {
        if (key.phase != engine::KeyEvent::Phase::Down || !key.ctrl || key.keyName != "z") return false;
        if (!KeysReachBuildButton(screen.state(), screen.state().toolbar.buttons.undoButton)) return false;
        UndoStep(screen);
        return true;
    });
}

}  // namespace zorvath
