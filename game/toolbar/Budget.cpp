#include "game/toolbar/Budget.h"

#include "game/pieces/MaterialKinds.h"
#include "game/scene/GameScreen.h"
#include "game/toolbar/ShortageAlert.h"

namespace zorvath {

bool isMaterialAvailable(GameScreen& screen, bool showAlert) {
    GameState& state = screen.state();
    bool available = state.currentTool != -1;
    const MaterialKind* kind = FindMaterialKind(state.currentTool);
    if (available && kind != nullptr && (*state.levelData).*kind->counter <= 0) {
        available = false;
        if (showAlert) ShowAlert(screen);
    }
    return available || screen.globals().infiniteMaterial;
}

void UpdateMaterialCount(GameState& state, int lineType, bool consume) {
    const MaterialKind* kind = FindMaterialKind(lineType);
    if (kind == nullptr || !state.levelData) return;
    (*state.levelData).*kind->counter += consume ? -1 : 1;
    UpdateMaterialDisplay(state);
}

void UpdateMaterialDisplay(GameState& state) {
    if (!state.levelData) return;
    for (const MaterialKind& kind : kMaterialKinds) {
        if (const auto& button = state.toolbar.materialButtons[std::size_t(kind.tool)]) {
            SetButtonText(*button, (*state.levelData).*kind.counter);
        }
    }
}

void RestoreStartingMaterial(GameState& state) {
    GameLevelData& d = *state.levelData;
    d.nWood = state.initialWood;
    d.nRopes = state.initialRopes;
    d.nStoneBlocks = state.initialStoneBlocks;
    d.nMudBricks = state.initialMudBricks;
    d.nSpires = state.initialSpires;
    d.nArchs = state.initialArchs;
    d.nBarrels = state.initialBarrels;
    d.nColumns = state.initialColumns;
    UpdateMaterialDisplay(state);
}

}  // namespace zorvath
