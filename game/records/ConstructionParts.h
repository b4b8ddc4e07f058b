#pragma once

#include <vector>

#include "game/pieces/Piece.h"
#include "game/world/SceneState.h"
#include "game/world/WorldLayers.h"
#include "level/LevelData.h"

namespace zorvath {

// What the saved records are made from and rebuilt into: the open level with the material left, the level
// file's counts, the castle's pieces with their layers, and the editor's undo history and next piece id.
struct ConstructionParts {
    SceneState& scene;
    const MaterialCounts& initialMaterial;
    WorldLayers& world;
    std::vector<PiecePtr>& undoStack;
    int& nextPieceId;
};

}  // namespace zorvath
