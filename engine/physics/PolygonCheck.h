#pragma once

#include <span>
#include <string_view>

namespace zorvath::engine {

// World units per metre of the physics library: shapes are divided by this before they go in.
inline constexpr double WORLD_UNITS_PER_METRE = 30.0;

enum class PolygonFault {
    None,
    OddCoordinateCount,  // the flat list does not pair up into vertices
    TooFewVertices,      // fewer than 3
    TooManyVertices,     // more than the library's 8
    NotFinite,
    WrongWinding,        // signed area not positive: x(i) y(i+1) - x(i+1) y(i) summed
    NotConvex,           // a corner turns the other way or is flat
    VerticesTooClose,    // the library would weld them together
    TooSmall,            // the library would reject the area as degenerate
};

std::string_view describe(PolygonFault fault);

// Whether a polygon, given as x1, y1, x2, y2, ... in world units and multiplied by `scale`, can
// be handed to Box2D 2.4 as it is. Box2D asserts (and Debian's build aborts) on a polygon it
// cannot take, so every shape is checked before it reaches the library.
PolygonFault checkPolygon(std::span<const double> coordinates, double scale = 1.0,
                          double unitsPerMetre = WORLD_UNITS_PER_METRE);

}  // namespace zorvath::engine
