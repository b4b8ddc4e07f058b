#include "game/view/ScreenToWorld.h"

#include <cmath>

namespace zorvath {

namespace {

// Where the world's origin lies on screen, with its sign: the opening move may leave the world standing
// right of the screen's left edge (or below its top). Taken from the origin rather than from the box of
// the world's content: a selection ring above the world's top, or the ground's edge segment at x -1,
// would otherwise shift every conversion.
Point WorldOrigin(const GameState& state) { return state.world.drawingScreen->localToContent({0, 0}); }

}  // namespace

Point ConvertdrawingScreenToView(const GameState& state, double sx, double sy) {
    const Point origin = WorldOrigin(state);
    const double cell = gridStep * state.camera.zoomFactor;
    return {std::floor((sx - origin.x) / cell + 0.5) * gridStep, std::floor((sy - origin.y) / cell + 0.5) * gridStep};
}

Point ConvertdrawingScreenToView1(const GameState& state, double sx, double sy) {
    const Point origin = WorldOrigin(state);
    const double zoom = state.camera.zoomFactor;
    return {std::floor((sx - origin.x) / zoom + 0.5), std::floor((sy - origin.y) / zoom + 0.5)};
}

Point ScreenToWorldPoint(const GameState& state, double sx, double sy) {
    const Point origin = WorldOrigin(state);
    return {(sx - origin.x) / state.camera.zoomFactor, (sy - origin.y) / state.camera.zoomFactor};
}

Point WorldToScreenPoint(const GameState& state, Point world) {
    const Point origin = WorldOrigin(state);
    return {world.x * state.camera.zoomFactor + origin.x, world.y * state.camera.zoomFactor + origin.y};
}

}  // namespace zorvath
