#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Group.h"
#include "engine/scene/Shapes.h"
#include "game/pieces/OverlapShape.h"
#include "game/pieces/Piece.h"
#include "game/world/ScreenGroups.h"

namespace zorvath {

// The world of the open level: the screen's groups in drawing order, the ground, the figures and the
// pieces of the castle.
struct WorldLayers {
    engine::GroupPtr gameScreenGroup;
    std::shared_ptr<BackgroundGroup> backgroundGroup;
    std::shared_ptr<WorldGroup> drawingScreen;
    engine::GroupPtr terrainGroup;
    engine::GroupPtr gridLayer, characterLayer, plankLayer, spareLayer, blockLayer, topSpareLayer;
    engine::GroupPtr barbarianCamp;

    std::vector<OverlapShape> grounds;  // the level's ground polygons with their edges and axes
    std::vector<std::shared_ptr<engine::Rect>> groundSegments;
    std::vector<Character> characters;
    std::vector<PiecePtr> lines;        // planks and columns, in placement order
    std::vector<PiecePtr> brickblocks;  // blocks, in placement order
};

}  // namespace zorvath
