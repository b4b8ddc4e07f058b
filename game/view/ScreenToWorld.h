#pragma once

#include "engine/scene/Geometry.h"

namespace zorvath {

struct CameraState;
struct WorldLayers;

constexpr double gridStep = 15;

// Screen point to world point, from where the world's origin lies on screen (either side of the screen's
// top-left corner) and `zoomFactor`.
// Placing, dragging and turning snap to the grid; picking and erasing use whole units.
engine::Point ConvertdrawingScreenToView(const CameraState& camera, const WorldLayers& world, double sx, double sy);
engine::Point ConvertdrawingScreenToView1(const CameraState& camera, const WorldLayers& world, double sx, double sy);
// Without any rounding.
engine::Point ScreenToWorldPoint(const CameraState& camera, const WorldLayers& world, double sx, double sy);
// The way back: where a world point lies on screen.
engine::Point WorldToScreenPoint(const CameraState& camera, const WorldLayers& world, engine::Point point);

}  // namespace zorvath
