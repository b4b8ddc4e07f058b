#pragma once

#include <vector>

#include "game/world/ScreenGroups.h"
#include "level/LevelData.h"

namespace zorvath {

// What a living figure is worth at its damage level; a badly hurt one may be worth little, without limit.
int CharacterPoints(const Character& character);

// A won level's score, part by part.
struct ScoreSheet {
    int bonus = 0;            // 50 for both royals alive, 100 more when neither is hurt
    int characterPoints = 0;  // every living figure
    int materialPoints = 0;   // every piece left over, by its kind
    int leftover = 0;         // pieces left over
    int levelScore = 0;
    double percentage = 0;    // of the level's budget left over, not rounded
};

// `left` is the budget still unused; `totalMaterial` the level's whole budget, ropes included.
ScoreSheet ComputeScore(const std::vector<Character>& characters, const MaterialCounts& left, int totalMaterial);

}  // namespace zorvath
