#include "game/toolbar/Budget.h"

#include "game/pieces/PieceKinds.h"
#include "game/scene/GameScreen.h"
#include "game/toolbar/ShortageAlert.h"

namespace zorvath {

bool isMaterialAvailable(GameScreen& screen, bool showAlert) {
    GameState& state = screen.state();
    bool available = state.currentTool != -1;
    const PieceKind* kind = FindPieceKind(state.currentTool);
    if (available && kind != nullptr && (*state.levelData).*kind->counter <= 0) {
        available = false;
        if (showAlert) ShowAlert(screen);
    }
    return available || screen.globals().infiniteMaterial;
}

void UpdateMaterialCount(GameState& state, int lineType, bool consume) {
    const PieceKind* kind = FindPieceKind(lineType);
    if (kind == nullptr || !state.levelData) return;
    (*state.levelData).*kind->counter += consume ? -1 : 1;
    UpdateMaterialDisplay(state);
}

void UpdateMaterialDisplay(GameState& state) {
    if (!state.levelData) return;
    for (const PieceKind& kind : kPieceKinds) {
        if (const auto& button = state.toolbar.materialButtons[std::size_t(kind.lineType)]) {
            SetButtonText(*button, (*state.levelData).*kind.counter);
        }
    }
}

void RestoreStartingMaterial(GameState& state) {
    static_cast<MaterialCounts&>(*state.levelData) = state.initialMaterial;
    UpdateMaterialDisplay(state);
}

}  // namespace zorvath
