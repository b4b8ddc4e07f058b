#include "game/view/ScreenToWorld.h"

#include <cmath>

#include "game/view/CameraState.h"
#include "game/world/WorldLayers.h"

namespace zorvath {

namespace {

// Where the world's origin lies on screen, with its sign: the opening move may leave the world standing
// right of the screen's left edge (or below its top). Taken from the origin rather than from the box of
// the world's content: a selection ring above the world's top, or the ground's edge segment at x -1,
// would otherwise shift every conversion.
Point WorldOrigin(const WorldLayers& world) { return world.drawingScreen->localToContent({0, 0}); }

}  // namespace

Point ConvertdrawingScreenToView(const CameraState& camera, const WorldLayers& world, double sx, double sy) {
    const Point origin = WorldOrigin(world);
    const double cell = gridStep * camera.zoomFactor;
    return {std::floor((sx - origin.x) / cell + 0.5) * gridStep, std::floor((sy - origin.y) / cell + 0.5) * gridStep};
}

Point ConvertdrawingScreenToView1(const CameraState& camera, const WorldLayers& world, double sx, double sy) {
    const Point origin = WorldOrigin(world);
    const double zoom = camera.zoomFactor;
    return {std::floor((sx - origin.x) / zoom + 0.5), std::floor((sy - origin.y) / zoom + 0.5)};
}

Point ScreenToWorldPoint(const CameraState& camera, const WorldLayers& world, double sx, double sy) {
    const Point origin = WorldOrigin(world);
    return {(sx - origin.x) / camera.zoomFactor, (sy - origin.y) / camera.zoomFactor};
}

Point WorldToScreenPoint(const CameraState& camera, const WorldLayers& world, Point point) {
    const Point origin = WorldOrigin(world);
    return {point.x * camera.zoomFactor + origin.x, point.y * camera.zoomFactor + origin.y};
}

}  // namespace zorvath
