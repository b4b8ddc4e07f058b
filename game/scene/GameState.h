#pragma once

#include "game/editor/EditingState.h"
#include "game/outcome/OutcomeState.h"
#include "game/records/ConstructionParts.h"
#include "game/scene/AttackMarksState.h"
#include "game/scene/ScoutState.h"
#include "game/siege/SiegeState.h"
#include "game/sim/SimState.h"
#include "game/toolbar/BudgetState.h"
#include "game/toolbar/ToolbarState.h"
#include "game/touch/TouchState.h"
#include "game/view/CameraState.h"
#include "game/world/SceneState.h"
#include "game/world/WorldLayers.h"

namespace zorvath {

// The state of the game screen for the open level: one part per subsystem, each defined in the folder of
// its concern, so that a function can take the part it works on.
struct GameState {
    SceneState scene;
    WorldLayers world;
    BudgetState budget;
    ToolbarState toolbar;
    EditingState editing;
    CameraState camera;
    TouchState touch;
    SimState sim;
    SiegeState siege;
    OutcomeState outcome;
    AttackMarksState marks;
    ScoutState scout;
};

// The parts the saved records are made from and rebuilt into.
inline ConstructionParts ConstructionOf(GameState& state) {
    return {state.scene, state.budget.initialMaterial, state.world, state.editing.UndoStack, state.editing.nextPieceId};
}

}  // namespace zorvath
