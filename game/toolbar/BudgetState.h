#pragma once

#include "level/LevelData.h"

namespace zorvath {

// The budget's part of the game screen beside the counters of `levelData`, which hold what is left.
struct BudgetState {
    MaterialCounts initialMaterial;  // the level file's counts, which a reset restores
    int totalMaterial = 0;           // their positive sum, ropes included
};

}  // namespace zorvath
