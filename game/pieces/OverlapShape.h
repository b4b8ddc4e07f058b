#pragma once

#include <vector>

#include "engine/scene/Geometry.h"

namespace zorvath {

using engine::Point;
// Corners in order around a polygon, or a list of vectors (edges, axes).
using PointList = std::vector<Point>;

// A shape's corners in world units with their extents. Most shapes are one polygon; an arch is four
// convex sub-polygons, and the extents cover them all.
struct Outline {
    std::vector<PointList> polygons;
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// Anything the overlap tests take: a piece, a figure, a ground polygon. `edge` and `axis` hold one list
// per polygon of `bounds` and are rebuilt (CreateProjection) whenever `bounds` change.
struct OverlapShape {
    Outline bounds;
    std::vector<PointList> edge;
    std::vector<PointList> axis;
};

}  // namespace zorvath
