/*
 * Takes pieces off the castle, either the one under a touch or the one the selection handle holds.
 * Under a touch a block is looked for first, at the touch's current point; only when there is none
 * does the search turn to planks and columns, at the point where the touch began. Where an edit is
 * recorded, that happens before PutAway, so the undo entry holds the piece as it stood.
 */
#include "game/editor/Erase.h"

#include <algorithm>

#include "game/editor/Discard.h"
#include "game/editor/Placement.h"
#include "game/editor/SelectionHandle.h"
#include "game/editor/UndoRecording.h"
#include "game/scene/GameScreen.h"
#include "game/view/ScreenToWorld.h"

namespace zorvath {

namespace {

// Planks are picked a little up and left of where the finger came down, nearer to what its tip covers.
constexpr double kLinePickLeft = 9;
constexpr double kLinePickUp = 2;

}  // namespace

void ErasePiece(GameScreen& screen, const WorldTouch& event) {
    GameState& state = screen.state();
    const Point at = ConvertdrawingScreenToView1(state.camera, state.world, event.x, event.y);
    if (const auto index = IsPointInBlocks(state, at.x, at.y)) {
        const PiecePtr& block = state.world.brickblocks[*index];
        // An overlapping block was never a lasting part of the castle.
        if (block->isOverlap != true) RecordEdit(state.editing, block, PoseOf(*block));
        PutAway(screen, *block, true);
        return;
    }
    DeleteLine(screen, event);
}

void EraseSelectedPiece(GameScreen& screen) {
    GameState& state = screen.state();
    if (!state.editing.rotationHandle) return;
    // Copied rather than referenced, because removing the handle below may release the handle's
    // own pointer to the piece.
    const PiecePtr piece = state.editing.rotationHandle->obj;
    if (piece->isOverlap == true) {
        RemoveOverlapped(screen);
        return;
    }
    RemoveRotationHandle(state);
    RecordEdit(state.editing, piece, PoseOf(*piece));
    const auto& blocks = state.world.brickblocks;
    // The handle does not say which list its piece came from, so membership in `brickblocks`
    // supplies the flag that ErasePiece and DeleteLine pass as a constant.
    const bool block = std::find(blocks.begin(), blocks.end(), piece) != blocks.end();
    PutAway(screen, *piece, block);
}

bool DeleteLine(GameScreen& screen, const WorldTouch& event) {
    GameState& state = screen.state();
    // The shift is made in screen units before converting: a touch begun at (200, 150) is looked
    // up from (191, 148).
    const Point at = ScreenToWorldPoint(state.camera, state.world, event.xStart - kLinePickLeft, event.yStart - kLinePickUp);
    const auto index = FindLineWithPoint(state, at.x, at.y);
    if (!index) return false;
    const PiecePtr& line = state.world.lines[*index];
    RecordEdit(state.editing, line, PoseOf(*line));
    PutAway(screen, *line, false);
    return true;
}

}  // namespace zorvath
