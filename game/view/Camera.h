#pragma once

#include "game/pieces/OverlapShape.h"

namespace zorvath {

constexpr double WORLD_WIDTH = 1650;
constexpr double WORLD_HEIGHT = 960;
// At the loading scale the world's height about fills the screen.
constexpr double LOADING_ZOOM = 0.667;
constexpr double BUILD_ZOOM = 1.2;
constexpr double LOADING_BACKGROUND_ZOOM = 0.8;
constexpr double BUILD_BACKGROUND_ZOOM = 1.1;
constexpr double OPENING_WAIT_MS = 500;
constexpr double OPENING_MOVE_MS = 1000;

// The world position that puts the kingdom's centre in the middle of the screen. Measured at scale 1 it
// keeps the world's right edge at or right of x 1000 and its bottom at or below the screen's; there is no
// clamp the other way.
Point KingdomCameraTarget(double kingdomCenterX, double kingdomCenterY);

}  // namespace zorvath
