#include "game/editor/TapPlacement.h"

#include <functional>
#include <vector>

#include "game/editor/Placement.h"
#include "game/editor/SelectionHandle.h"
#include "game/editor/UndoRecording.h"
#include "game/pieces/Blocks.h"
#include "game/pieces/Planks.h"
#include "game/scene/GameScreen.h"
#include "game/toolbar/Budget.h"
#include "game/view/ScreenToWorld.h"

namespace zorvath {

namespace {

// What placing by a tap needs to know of a family of pieces (planks and columns, or blocks).
struct TapPlacement {
    PiecePtr EditingState::*preview;
    std::vector<PiecePtr> WorldLayers::*list;
    engine::GroupPtr WorldLayers::*layer;
    // Added to the grid point's y: a level plank's top edge lies on the grid line.
    double yOffset;
    // A piece of the current tool's type, level, centred on the point.
    std::function<PiecePtr(const GameState&, Point)> make;
};

const TapPlacement kPlanks{&EditingState::plankPreview, &WorldLayers::lines, &WorldLayers::plankLayer,
                           PLANK_THICKNESS / 2, [](const GameState& state, Point at) {
                               return CreateWood_Column(at.x, at.y, *PieceTypePlacedBy(state.editing.currentTool), 0, state.toolbar.pieceLength);
                           }};

// Unlike a plank, a block is centred on the grid point itself.
const TapPlacement kBlocks{&EditingState::blockPreview, &WorldLayers::brickblocks, &WorldLayers::blockLayer, 0,
                           [](const GameState& state, Point at) {
                               return CreateStone_MudBlock1(at.x, at.y, *PieceTypePlacedBy(state.editing.currentTool));
                           }};

void ShowPreview(GameState& state, const WorldTouch& event, const TapPlacement& family) {
    PiecePtr& preview = state.editing.*family.preview;
    // A touch that was cancelled never took its preview away.
    if (preview) preview->removeSelf();
    Point at = ConvertdrawingScreenToView(state.camera, state.world, event.x, event.y);
    at.y += family.yOffset;
    preview = family.make(state, at);
    preview->isNew = true;
    state.world.drawingScreen->insert(preview);
    CreateRotationHandle(state, preview);
    const PlacementVerdict verdict = CheckLineOverlap(state, *preview);
    SetRingFill(state, verdict.blocked || verdict.inGround ? RING_BLOCKED : RING_CLEAR);
}

void Commit(GameScreen& screen, const TapPlacement& family, const Piece& preview, bool blocked) {
    GameState& state = screen.state();
    PiecePtr piece = family.make(state, {preview.x, preview.y});
    piece->id = state.editing.nextPieceId++;
    (state.world.*family.layer)->insert(piece);
    (state.world.*family.list).push_back(piece);
    RecordPlacement(state.editing, piece);
    UpdateMaterialCount(state, piece->lineType, true);
    CreateRotationHandle(state, piece);
    if (blocked) {
        MarkInvalid(*piece);
        SetRingFill(state, RING_BLOCKED);
    }
}

void PlaceOrDrop(GameScreen& screen, const TapPlacement& family) {
    GameState& state = screen.state();
    PiecePtr preview = state.editing.*family.preview;
    if (!preview) return;
    const PlacementVerdict verdict = CheckLineOverlap(state, *preview);
    // The ground comes first, so a tap into it never tells the player about material.
    const bool placed = preview->isNew && !verdict.inGround && isMaterialAvailable(screen, true);
    if (placed) Commit(screen, family, *preview, verdict.blocked);
    if (!preview->isNew) return;
    // A handle left on a vanished preview could still be grabbed by its knob.
    if (!placed && state.editing.rotationHandle && state.editing.rotationHandle->obj == preview) RemoveRotationHandle(state);
    preview->removeSelf();
    state.editing.*family.preview = nullptr;
}

void HandleTapPlacement(GameScreen& screen, const WorldTouch& event, const TapPlacement& family) {
    switch (event.phase) {
        case engine::TouchPhase::Began:
            ShowPreview(screen.state(), event, family);
            break;
        case engine::TouchPhase::Ended:
            PlaceOrDrop(screen, family);
            break;
        case engine::TouchPhase::Moved:
        case engine::TouchPhase::Cancelled:
            break;
    }
}

}  // namespace

void HandleStone_MudBlock(GameScreen& screen, const WorldTouch& event) { HandleTapPlacement(screen, event, kBlocks); }
void HandleWood_Column(GameScreen& screen, const WorldTouch& event) { HandleTapPlacement(screen, event, kPlanks); }

}  // namespace zorvath
