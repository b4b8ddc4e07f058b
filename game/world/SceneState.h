#pragma once

#include <optional>
#include <string>

#include "game/pieces/PieceKinds.h"
#include "level/LevelData.h"

namespace zorvath {

// The level record with the toolbar flags the game screen adds. From loading on, the eight counts are
// the material still left.
struct GameLevelData : LevelData, MaterialButtonFlags {};

// The scene's part of the game screen: which level is open and what loading read and worked out from it.
struct SceneState {
    int currentLevel = 0;
    int currentRegion = 0;
    std::string region;  // asset name of the region
    std::optional<GameLevelData> levelData;
    double restrictLineX = 0;
    double kingdomCenterX = 0, kingdomCenterY = 0;
    bool isScreenReady = false;  // the opening move is over: the toolbar is up, the world takes touches
};

}  // namespace zorvath
