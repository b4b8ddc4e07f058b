/*
 * Keeps the material counters in `levelData` and the numbers on the toolbar in step, reaching each
 * counter through the member pointer in its PieceKind row.
 */
#include "game/toolbar/Budget.h"

#include "game/pieces/PieceKinds.h"
#include "game/scene/GameScreen.h"
#include "game/toolbar/ShortageAlert.h"

namespace zorvath {

bool isMaterialAvailable(GameScreen& screen, bool showAlert) {
    GameState& state = screen.state();
    bool available = state.editing.currentTool != NO_TOOL;
    const PieceKind* kind = FindPieceKind(state.editing.currentTool);
    if (available && kind != nullptr && (*state.scene.levelData).*kind->counter <= 0) {
        available = false;
        if (showAlert) ShowAlert(screen);
    }
    return available || screen.globals().infiniteMaterial;
}

void UpdateMaterialCount(GameState& state, PieceType type, bool consume) {
    if (!state.scene.levelData) return;
    (*state.scene.levelData).*KindOf(type).counter += consume ? -1 : 1;
    UpdateMaterialDisplay(state);
}

void UpdateMaterialDisplay(GameState& state) {
    if (!state.scene.levelData) return;
    for (const PieceKind& kind : kPieceKinds) {
        if (const auto& button = state.toolbar.buttons.materialButton(kind.lineType)) {
            SetButtonText(*button, (*state.scene.levelData).*kind.counter);
        }
    }
}

void RestoreStartingMaterial(GameState& state) {
    // Assigning through the MaterialCounts base replaces the counters alone and leaves the rest of
    // the level data as it is.
    static_cast<MaterialCounts&>(*state.scene.levelData) = state.budget.initialMaterial;
    UpdateMaterialDisplay(state);
}

}  // namespace zorvath
