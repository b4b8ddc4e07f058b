#include "game/view/ScreenToWorld.h"

#include <cmath>

namespace zorvath {

namespace {

// The pan limits keep the world's top left at or beyond the screen's, so these are the distances hidden
// off screen. Taken from the world's origin rather than from the box of its content: a selection ring above
// the world's top, or the ground's edge segment at x -1, would otherwise shift every conversion.
Point HiddenOffset(const GameState& state) {
    const Point origin = state.drawingScreen->localToContent({0, 0});
    return {std::abs(origin.x), std::abs(origin.y)};
}

}  // namespace

Point ConvertdrawingScreenToView(const GameState& state, double sx, double sy) {
    const Point hidden = HiddenOffset(state);
    const double cell = gridStep * state.zoomFactor;
    return {std::floor((sx + hidden.x) / cell + 0.5) * gridStep, std::floor((sy + hidden.y) / cell + 0.5) * gridStep};
}

Point ConvertdrawingScreenToView1(const GameState& state, double sx, double sy) {
    const Point hidden = HiddenOffset(state);
    return {std::floor((sx + hidden.x) / state.zoomFactor + 0.5), std::floor((sy + hidden.y) / state.zoomFactor + 0.5)};
}

Point ScreenToWorldPoint(const GameState& state, double sx, double sy) {
    const Point hidden = HiddenOffset(state);
    return {(sx + hidden.x) / state.zoomFactor, (sy + hidden.y) / state.zoomFactor};
}

Point WorldToScreenPoint(const GameState& state, Point world) {
    const Point hidden = HiddenOffset(state);
    return {world.x * state.zoomFactor - hidden.x, world.y * state.zoomFactor - hidden.y};
}

}  // namespace zorvath
