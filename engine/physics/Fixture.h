#pragma once

#include <cstdint>
#include <vector>

namespace zorvath::engine {

// Two fixtures meet only if each one's mask holds the other's category (and no shared negative group
// keeps them apart). The defaults meet everything.
struct CollisionFilter {
    std::uint16_t categoryBits = 1;
    std::uint16_t maskBits = 0xFFFF;
    std::int16_t groupIndex = 0;
    bool operator==(const CollisionFilter&) const = default;
};

// One convex polygon of a body. `shape` is x1, y1, x2, y2, ... in world units about the body's centre,
// before the body's rotation. Density, friction and bounce go to the physics engine as they stand.
struct FixtureDef {
    double density = 0;
    double friction = 0;
    double bounce = 0;
    CollisionFilter filter;
    // A sensor reports contacts and pushes nothing.
    bool isSensor = false;
    std::vector<double> shape;
};

// The corners of a width x height rectangle centred on (`offsetX`, `offsetY`) and turned by
// `angleDegrees` (clockwise) about its own centre, in the winding every shape uses.
std::vector<double> rectangleShape(double width, double height, double angleDegrees = 0, double offsetX = 0,
                                   double offsetY = 0);

}  // namespace zorvath::engine
