#pragma once

#include <gtest/gtest.h>

#include "game/pieces/PieceKinds.h"
#include "game/scene/GameState.h"

namespace zorvath::testing {

// The budget holds whatever path the pieces took: every counter is its starting count less the pieces of its
// kind that are on screen.
inline ::testing::AssertionResult BudgetHolds(const GameState& state) {
    if (!state.scene.levelData) return ::testing::AssertionFailure() << "no level is open";
    for (const PieceKind& kind : kPieceKinds) {
        int shown = 0;
        for (const auto* list : {&state.world.lines, &state.world.brickblocks}) {
            for (const PiecePtr& piece : *list) shown += piece->lineType == kind.lineType && piece->isVisible;
        }
        const int counter = (*state.scene.levelData).*kind.counter;
        const int starting = state.budget.initialMaterial.*kind.counter;
        if (counter != starting - shown) {
            return ::testing::AssertionFailure() << kind.myName << ": the counter is " << counter
                                                 << ", the starting count " << starting << " less " << shown
                                                 << " on screen";
        }
    }
    return ::testing::AssertionSuccess();
}

// A finite budget never runs below nothing: every counter the level offers stays at 0 or above.
inline ::testing::AssertionResult NoCounterNegative(const GameState& state) {
    if (!state.scene.levelData) return ::testing::AssertionFailure() << "no level is open";
    for (const PieceKind& kind : kPieceKinds) {
        const int counter = (*state.scene.levelData).*kind.counter;
        if (state.budget.initialMaterial.*kind.counter >= 0 && counter < 0) {
            return ::testing::AssertionFailure() << kind.myName << ": the counter is " << counter;
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace zorvath::testing
