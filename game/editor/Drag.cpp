/*
 * Moves a placed piece through one drag, with `editing.movingPiece` carrying it from phase to
 * phase. The began event picks it and notes its origin, each move shifts it and colours the ring
 * by the placement verdict, and the end decides whether it stays, is marked invalid or is put
 * away. Bad places are allowed during the drag and judged for good only in Drop.
 */
#include "game/editor/Drag.h"

#include "game/pieces/PieceKinds.h"
#include "game/editor/Discard.h"
#include "game/editor/Placement.h"
#include "game/editor/SelectionHandle.h"
#include "game/editor/UndoRecording.h"
#include "game/pieces/LineEntity.h"
#include "game/scene/GameScreen.h"
#include "game/view/ScreenToWorld.h"

namespace zorvath {

namespace {

void MoveTo(Piece& piece, double x, double y) {
    // The shift is taken before the position is overwritten, as the outline moves by the
    // difference.
    const double dx = x - piece.x, dy = y - piece.y;
    piece.x = x;
    piece.y = y;
    UpdateMovedObject(piece, dx, dy);
}

void Pick(GameState& state, const WorldTouch& event) {
    if (!event.index) return;
    PiecePtr piece = PieceAt(state, *event.index);
    if (!piece) return;
    // A piece that is overlapping keeps the last good place it was dragged from.
    if (piece->isOverlap != true) {
        piece->origX = piece->x;
        piece->origY = piece->y;
    }
    piece->isNew = false;
    piece->isValid = false;
    CreateRotationHandle(state, piece);
    state.editing.movingPiece = piece;
}

void Follow(GameState& state, const WorldTouch& event) {
    Piece& piece = *state.editing.movingPiece;
    Point to = ConvertdrawingScreenToView(state.camera, state.world, event.x, event.y);
    // A dragged plank sits half its thickness right of and below the grid point.
    if (IsPlankType(piece.lineType)) {
        to.x += PLANK_THICKNESS / 2;
        to.y += PLANK_THICKNESS / 2;
    }
    MoveTo(piece, to.x, to.y);
    // During the drag the verdict only sets the ring's colour; the piece follows the finger even
    // onto a blocked place.
    const PlacementVerdict verdict = CheckLineOverlap(state, piece);
    if (state.editing.rotationHandle) {
        state.editing.rotationHandle->x = piece.x;
        state.editing.rotationHandle->y = piece.y;
    }
    SetRingFill(state, verdict.blocked || verdict.inGround ? RING_BLOCKED : RING_CLEAR);
}

void Drop(GameScreen& screen) {
    GameState& state = screen.state();
    const PiecePtr piece = state.editing.movingPiece;
    // Judged afresh, since a touch can end without any move event before it.
    const PlacementVerdict verdict = CheckLineOverlap(state, *piece);
    if (verdict.inGround) {
        RemoveRotationHandle(state);
        PutAway(screen, *piece, true);
    }
    // A move into the ground is still recorded: undo brings the piece back where it came from.
    const bool moved = piece->origX && piece->origY && !verdict.blocked &&
                       (piece->x != *piece->origX || piece->y != *piece->origY);
    // A blocked drop is not recorded as a move. A piece dropped back exactly on its origin is not
    // recorded either.
    if (verdict.blocked) {
        MarkInvalid(*piece);
    } else {
        MarkValid(*piece);
        UpdateBounds(*piece);
    }
    // `moved` is true only when both origins are set, so they can be read here. The record keeps
    // the old place with the present rotation, which a drag does not change.
    if (moved) RecordEdit(state.editing, piece, {*piece->origX, *piece->origY, piece->rotation, 1});
    piece->isValid = true;
    // A piece that went into the ground was hidden above and must not be selected again.
    if (piece->isVisible) {
        CreateRotationHandle(state, piece);
        if (verdict.blocked) SetRingFill(state, RING_TURN_BLOCKED);
    }
    state.editing.movingPiece = nullptr;
}

}  // namespace

PiecePtr PieceAt(const GameState& state, std::size_t index) {
    const auto& list = index < plankIndexOffset ? state.world.brickblocks : state.world.lines;
    // Blocks use the indices below `plankIndexOffset` and planks those from it upwards:
    // `plankIndexOffset` + 2 means `lines[2]`. An index past the end of its list gives null.
    const std::size_t i = index < plankIndexOffset ? index : index - plankIndexOffset;
    return i < list.size() ? list[i] : nullptr;
}

void MoveObject(GameScreen& screen, const WorldTouch& event) {
    GameState& state = screen.state();
    switch (event.phase) {
        case engine::TouchPhase::Began:
            Pick(state, event);
            break;
        case engine::TouchPhase::Moved:
            // A began event that found no piece leaves `movingPiece` unset, and the rest of that
            // touch is then ignored here.
            if (state.editing.movingPiece) Follow(state, event);
            break;
        case engine::TouchPhase::Ended:
            if (state.editing.movingPiece) Drop(screen);
            break;
        case engine::TouchPhase::Cancelled:
            break;
    }
}

void UpdateMovedObject(Piece& piece, double dx, double dy) {
    Outline& b = piece.bounds;
    b.left += dx;
    b.right += dx;
    b.top += dy;
    b.bottom += dy;
    for (PointList& polygon : b.polygons) {
        for (Point& p : polygon) {
            p.x += dx;
            p.y += dy;
        }
    }
    CreateProjection(piece);
}

void MoveObjectToOriginalPos(Piece& piece) {
    // Without a recorded origin the piece stays where it is.
    if (!piece.origX || !piece.origY) return;
    MoveTo(piece, *piece.origX, *piece.origY);
    UpdateBounds(piece);
}

}  // namespace zorvath
