#include "game/editor/Turn.h"

#include <cmath>
#include <numbers>

#include "game/editor/Placement.h"
#include "game/editor/SelectionHandle.h"
#include "game/editor/UndoRecording.h"
#include "game/pieces/LineEntity.h"
#include "game/scene/GameScreen.h"
#include "game/view/ScreenToWorld.h"

namespace zorvath {

namespace {

constexpr double kDegrees = 180 / std::numbers::pi;

void Grab(Piece& piece) {
    // An overlapping piece keeps the last good angle it was turned from.
    if (piece.isOverlap != true) piece.oRotation = piece.rotation;
}

void Follow(GameState& state, const WorldTouch& event) {
    RotationHandle& handle = *state.editing.rotationHandle;
    Piece& piece = *handle.obj;
    const Point finger = ConvertdrawingScreenToView(state.camera, state.world, event.x, event.y);
    // From the finger to the centre; the finger's own angle around the piece is half a turn less, so it
    // runs from -360 to 0 with -90 straight above.
    const double a = std::atan2(piece.y - finger.y, piece.x - finger.x);
    const double fingerAngle = a * kDegrees - 180;
    // The piece points at its angle when the handle was made plus the finger's angle, stepped down.
    const double angle =
        std::floor((piece.rotation - handle.theta + fingerAngle) / TURN_STEP_DEGREES) * TURN_STEP_DEGREES;
    handle.theta = angle - piece.rotation + handle.theta;
    piece.rotation = angle;
    // The knob follows the finger exactly.
    handle.knob->x = handle.handleRadius * std::cos(std::numbers::pi + a);
    handle.knob->y = handle.handleRadius * std::sin(std::numbers::pi + a);
    UpdateBounds(piece);
    handle.child(1)->removeSelf();
    handle.insertAt(1, Drawbounds(piece));
    const PlacementVerdict verdict = CheckLineOverlap(state, piece);
    SetRingFill(state, verdict.blocked || verdict.inGround ? RING_TURN_BLOCKED : RING_FILL);
}

// True when the handle was made anew.
bool Release(GameState& state) {
    const PiecePtr piece = state.editing.rotationHandle->obj;
    const PlacementVerdict verdict = CheckLineOverlap(state, *piece);
    if (verdict.blocked || verdict.inGround) {
        if (verdict.blocked) {
            MarkInvalid(*piece);
        } else {
            MarkValid(*piece);
            if (piece->oRotation) piece->rotation = *piece->oRotation;
        }
        UpdateBounds(*piece);
        CreateRotationHandle(state, piece);
        if (verdict.blocked) SetRingFill(state, RING_TURN_BLOCKED);
        return true;
    }
    MarkValid(*piece);
    UpdateBounds(*piece);
    // Recorded even when the angle came back to where it was.
    if (piece->oRotation) RecordEdit(state.editing, piece, {piece->x, piece->y, *piece->oRotation, 1});
    UpdateRotationHandle(state);
    return false;
}

}  // namespace

void RotateObject(GameScreen& screen, const WorldTouch& event) {
    GameState& state = screen.state();
    if (!state.editing.rotationHandle) return;
    switch (event.phase) {
        case engine::TouchPhase::Began:
            Grab(*state.editing.rotationHandle->obj);
            break;
        case engine::TouchPhase::Moved:
            Follow(state, event);
            break;
        case engine::TouchPhase::Ended:
            Release(state);
            break;
        case engine::TouchPhase::Cancelled:
            break;
    }
}

void TurnSelectedPiece(GameScreen& screen, int steps) {
    GameState& state = screen.state();
    if (!state.editing.rotationHandle) return;
    const PiecePtr piece = state.editing.rotationHandle->obj;
    Grab(*piece);
    piece->rotation += steps * TURN_STEP_DEGREES;
    UpdateBounds(*piece);
    // The outline and the knob drawn round the new angle.
    if (!Release(state)) CreateRotationHandle(state, piece);
}

void RotateObjectToOriginalAngle(Piece& piece) {
    if (piece.oRotation) piece.rotation = *piece.oRotation;
    UpdateBounds(piece);
}

}  // namespace zorvath
