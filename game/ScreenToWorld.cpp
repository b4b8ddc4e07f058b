#include "game/ScreenToWorld.h"

#include <cmath>

namespace zorvath {

namespace {

// The pan limits keep the world's top left at or beyond the screen's, so these are the distances hidden
// off screen.
Point HiddenOffset(const GameState& state) {
    const engine::Bounds b = state.drawingScreen->contentBounds();
    return {std::abs(b.xMin), std::abs(b.yMin)};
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

}  // namespace zorvath
