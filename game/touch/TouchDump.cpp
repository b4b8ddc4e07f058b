/*
 * Copies the touch records and the pan state into one flat JSON object without changing either,
 * listing the fingers in id order because their map is sorted.
 */
#include "game/touch/TouchDump.h"

namespace zorvath {

namespace {

// An empty optional becomes JSON null, so the key stays in the dump and a missing pinch distance
// cannot be mistaken for 0.
nlohmann::json OrNull(const std::optional<double>& value) { return value ? nlohmann::json(*value) : nlohmann::json(); }

}  // namespace

nlohmann::json DumpTouch(const GameState& state) {
    const TouchState& touch = state.touch;
    const PanState& pan = state.camera.pan;
    nlohmann::json fingers = nlohmann::json::array();
    for (const auto& [id, event] : touch.previousTouches) {
        fingers.push_back({{"id", id}, {"phase", engine::touchPhaseName(event.phase)}, {"x", event.x}, {"y", event.y}});
    }
    return {{"previousTouches", fingers},
            {"numPreviousTouches", touch.numPreviousTouches},
            {"isFocus", touch.isFocus},
            {"multiTouchActive", touch.multiTouchActive},
            {"distance", OrNull(touch.world.distance)},
            {"isPanning", pan.isPanning},
            {"panThresholdPassed", pan.panThresholdPassed},
            {"glideDirection", pan.glideDirection},
            {"glideStep", pan.glideStep},
            {"gliding", pan.glide.has_value()},
            {"zoomReady", pan.zoomReady}};
}

}  // namespace zorvath
