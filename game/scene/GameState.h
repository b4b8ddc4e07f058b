#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Group.h"
#include "common/PieceKinds.h"
#include "engine/scene/Shapes.h"
#include "game/editor/RotationHandle.h"
#include "game/pieces/OverlapShape.h"
#include "game/pieces/Piece.h"
#include "game/scene/ScreenGroups.h"
#include "game/sim/SimState.h"
#include "game/toolbar/ToolbarButtons.h"
#include "game/touch/TouchState.h"
#include "level/LevelData.h"

namespace zorvath {

// The level record with the toolbar flags the game screen adds. From loading on, the eight counts are
// the material still left.
struct GameLevelData : LevelData, MaterialButtonFlags {};

// The state of the game screen for the open level, shared by every part of the screen.
struct GameState {
    int currentLevel = 0;
    int currentRegion = 0;
    std::string region;  // asset name of the region
    std::optional<GameLevelData> levelData;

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

    MaterialCounts initialMaterial;  // the level file's counts, which a reset restores
    int totalMaterial = 0;

    double restrictLineX = 0;
    double kingdomCenterX = 0, kingdomCenterY = 0;
    double xKingdom = 0, yKingdom = 0;  // camera target
    double zoomFactor = 1;
    Point threshold;  // pan margins
    bool isScreenReady = false;
    int currentTool = -1;
    int previousTool = -1;  // the tool to return to after a drag, a turn or a pan
    bool buttonHeld = false;  // a toolbar button press is under way: the world takes no touches
    TouchState touch;
    PanState pan;
    double pieceLength = 105;
    ToolbarButtons toolbar;
    int nextPieceId = 1;

    // Editing: the undo history (a piece stands on it once per recorded edit), the previews of a tap under
    // way, the piece being dragged, and the selection handle with the box where a touch grabs its knob.
    std::vector<PiecePtr> UndoStack;
    PiecePtr plankPreview;
    PiecePtr blockPreview;
    PiecePtr movingPiece;
    std::shared_ptr<RotationHandle> rotationHandle;
    std::optional<KnobHitBox> knobHitBox;

    SimState sim;
};

}  // namespace zorvath
