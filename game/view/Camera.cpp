/*
 * Centres the kingdom by subtracting its centre from half the content size, then raises a
 * coordinate that would leave too little world to the right or below.
 */
#include "game/view/Camera.h"

#include "common/Layout.h"

namespace zorvath {

namespace {

constexpr double kLeastRightEdge = 1000;

}  // namespace

Point KingdomCameraTarget(double kingdomCenterX, double kingdomCenterY) {
    Point target{CONTENT_WIDTH / 2 - kingdomCenterX, CONTENT_HEIGHT / 2 - kingdomCenterY};
    // With a world 1650 wide the lowest x is 1000 - 1650 = -650.
    if (WORLD_WIDTH + target.x < kLeastRightEdge) target.x = kLeastRightEdge - WORLD_WIDTH;
    if (WORLD_HEIGHT + target.y < CONTENT_HEIGHT) target.y = CONTENT_HEIGHT - WORLD_HEIGHT;
    return target;
}

}  // namespace zorvath
