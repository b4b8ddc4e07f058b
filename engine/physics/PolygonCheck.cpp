#include "engine/physics/PolygonCheck.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace zorvath::engine {

namespace {

// The library's limits: at most 8 vertices; points nearer than its linear slop are welded
// (its own test uses half the slop; the whole slop keeps a margin); an area at or below its
// float epsilon is degenerate.
constexpr std::size_t MAX_VERTICES = 8;
// At 30 world units to the metre this is 0.15 units.
constexpr double LINEAR_SLOP_METRES = 0.005;
constexpr double MIN_AREA_SQUARE_METRES = 1.1920929e-7;

struct Vertex {
    double x;
    double y;
};

// Twice the signed area of the triangle o, a, b, positive when b lies left of the line from o to
// a. For (0, 0), (1, 0), (0, 1) it is 1; with the last two swapped it is -1.
double cross(Vertex o, Vertex a, Vertex b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

}  // namespace

std::string_view describe(PolygonFault fault) {
    switch (fault) {
        case PolygonFault::None: return "acceptable";
        case PolygonFault::OddCoordinateCount: return "an odd number of coordinates";
        case PolygonFault::TooFewVertices: return "fewer than 3 vertices";
        case PolygonFault::TooManyVertices: return "more than 8 vertices";
        case PolygonFault::NotFinite: return "a coordinate or an area beyond the physics engine's numbers";
        case PolygonFault::WrongWinding: return "a signed area that is not positive";
        case PolygonFault::NotConvex: return "a corner that is not convex";
        case PolygonFault::VerticesTooClose: return "two vertices closer than the physics slop";
        case PolygonFault::TooSmall: return "an area too small for the physics engine";
    }
    return "unknown fault";
}

PolygonFault checkPolygon(std::span<const double> coordinates, double scale, double unitsPerMetre) {
    if (coordinates.size() % 2 != 0) return PolygonFault::OddCoordinateCount;
    const std::size_t count = coordinates.size() / 2;
    if (count < 3) return PolygonFault::TooFewVertices;
    if (count > MAX_VERTICES) return PolygonFault::TooManyVertices;

    const double toMetres = scale / unitsPerMetre;
    std::vector<Vertex> v(count);
    for (std::size_t i = 0; i < count; ++i) {
        // As the engine will hold them: a double beyond the float range turns infinite in the conversion.
        v[i] = {static_cast<float>(coordinates[2 * i] * toMetres), static_cast<float>(coordinates[2 * i + 1] * toMetres)};
        if (!std::isfinite(v[i].x) || !std::isfinite(v[i].y)) return PolygonFault::NotFinite;
    }

    double twiceArea = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Vertex a = v[i];
        const Vertex b = v[(i + 1) % count];
        twiceArea += a.x * b.y - b.x * a.y;
    }
    if (!(twiceArea > 0)) return PolygonFault::WrongWinding;
    // The engine sums the area in floats too: one that overflows there leaves the body without a centre.
    if (!std::isfinite(static_cast<float>(twiceArea))) return PolygonFault::NotFinite;

    // Strictly convex: every other vertex lies left of every edge. Testing corners alone would
    // let a star through.
    for (std::size_t i = 0; i < count; ++i) {
        const Vertex a = v[i];
        const Vertex b = v[(i + 1) % count];
        for (std::size_t k = 0; k < count; ++k) {
            if (k == i || k == (i + 1) % count) continue;
            if (!(cross(a, b, v[k]) > 0)) return PolygonFault::NotConvex;
        }
    }

    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t j = i + 1; j < count; ++j) {
            const double dx = v[i].x - v[j].x;
            const double dy = v[i].y - v[j].y;
            if (dx * dx + dy * dy < LINEAR_SLOP_METRES * LINEAR_SLOP_METRES) return PolygonFault::VerticesTooClose;
        }
    }

    if (!(twiceArea / 2 > MIN_AREA_SQUARE_METRES)) return PolygonFault::TooSmall;
    return PolygonFault::None;
}

}  // namespace zorvath::engine
