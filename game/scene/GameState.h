#pragma once

#include "game/editor/EditingState.h"
#include "game/outcome/OutcomeState.h"
#include "game/scene/AttackMarksState.h"
#include "game/scene/ScoutState.h"
#include "game/scene/SceneState.h"
#include "game/scene/WorldLayers.h"
#include "game/siege/SiegeState.h"
#include "game/sim/SimState.h"
#include "game/toolbar/BudgetState.h"
#include "game/toolbar/ToolbarState.h"
#include "game/touch/TouchState.h"
#include "game/view/CameraState.h"

namespace zorvath {

// The state of the game screen for the open level: one part per subsystem, each defined in the folder of
// its concern. The parts whose fields the game calls by their own names (`lines`, `UndoStack`,
// `currentTool`, `zoomFactor`) are bases, so that those names stand as they are; touch input and the
// simulation, the siege and the end of a level keep theirs under `touch`, `sim`, `siege` and `outcome`.
struct GameState : SceneState, WorldLayers, BudgetState, ToolbarState, EditingState, CameraState {
    TouchState touch;
    SimState sim;
    SiegeState siege;
    OutcomeState outcome;
    AttackMarksState marks;
    ScoutState scout;
};

}  // namespace zorvath
