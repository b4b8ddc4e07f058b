/*
 * Builds a rectangle's corners about the origin, turns them by the angle and only then adds the
 * offset, so the offset itself is not rotated.
 */
#include "engine/physics/Fixture.h"

#include <cmath>
#include <numbers>

namespace zorvath::engine {

std::vector<double> rectangleShape(double width, double height, double angleDegrees, double offsetX,
                                   double offsetY) {
    const double a = angleDegrees * std::numbers::pi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    const double hw = width / 2, hh = height / 2;
    // Clockwise on screen (y down), which is a positive signed area.
    const double corners[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    std::vector<double> out;
    out.reserve(8);
    for (const auto& p : corners) {
        // A 4 x 2 rectangle turned by 90 degrees sends its corner (-2, -1) to (1, -2).
        out.push_back(offsetX + p[0] * c - p[1] * s);
        out.push_back(offsetY + p[0] * s + p[1] * c);
    }
    return out;
}

}  // namespace zorvath::engine
