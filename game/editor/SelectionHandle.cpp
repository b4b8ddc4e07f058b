/*
 * Creates, moves and removes the handle of the selected piece. The handle and the knob's hit box
 * both live in `state.editing`, are set together and cleared together. The box is a stored copy in
 * world units, so it stays put while the knob is moved until UpdateRotationHandle is called.
 */
#include "game/editor/SelectionHandle.h"

#include "engine/scene/Shapes.h"
#include "game/pieces/LineEntity.h"

namespace zorvath {

namespace {

std::shared_ptr<engine::Circle> HandleCircle(double radius, engine::Color stroke) {
    auto circle = engine::Circle::create(radius);
    circle->strokeWidth = HANDLE_STROKE_WIDTH;
    circle->strokeColor = stroke;
    circle->fillColor = RING_FILL;
    return circle;
}

KnobHitBox SquareAround(double x, double y, double half) { return {x - half, x + half, y - half, y + half}; }

}  // namespace

void CreateRotationHandle(GameState& state, const PiecePtr& piece) {
    // Without this the old handle would stay in the drawing screen with nothing in the editing
    // state left to remove it.
    RemoveRotationHandle(state);
    auto handle = RotationHandle::create();
    handle->handleRadius = piece->radi.value_or(BLOCK_HANDLE_RADIUS);
    handle->x = piece->x;
    handle->y = piece->y;
    handle->ring = HandleCircle(handle->handleRadius, RING_STROKE);
    // Dividing by the zoom cancels the world's scaling: at zoom 0.5 the radius is 60 world units,
    // 30 on screen. It is worked out once, when the handle is made.
    handle->knob = HandleCircle(KNOB_SCREEN_RADIUS / state.camera.zoomFactor, KNOB_STROKE);
    handle->knob->x = handle->handleRadius;
    // The outline must go in first, because a turn replaces the handle's first child with a fresh
    // outline.
    handle->insert(Drawbounds(*piece));
    handle->insert(handle->ring);
    handle->insert(handle->knob);
    state.world.drawingScreen->insert(handle);
    // A piece at (400, 300) with radius 100 gets a box from 470 to 530 across and 270 to 330 down.
    state.editing.knobHitBox = SquareAround(piece->x + handle->handleRadius, piece->y, KNOB_GRAB_HALF);
    handle->obj = piece;
    handle->theta = 0;
    state.editing.rotationHandle = handle;
}

void RemoveRotationHandle(GameState& state) {
    if (state.editing.rotationHandle) state.editing.rotationHandle->removeSelf();
    state.editing.rotationHandle = nullptr;
    state.editing.knobHitBox.reset();
}

void UpdateRotationHandle(GameState& state) {
    const auto& handle = state.editing.rotationHandle;
    if (!handle) return;
    // The knob's position is relative to the handle, so the two are added to get world units.
    state.editing.knobHitBox = SquareAround(handle->x + handle->knob->x, handle->y + handle->knob->y, TURNED_KNOB_GRAB_HALF);
}

bool isPointInRotationHandle(const GameState& state, double x, double y) {
    const auto& box = state.editing.knobHitBox;
    return box && x > box->left && x < box->right && y > box->top && y < box->bottom;
}

void SetRingFill(GameState& state, engine::Color fill) {
    if (state.editing.rotationHandle) state.editing.rotationHandle->ring->fillColor = fill;
}

}  // namespace zorvath
