#pragma once

#include "engine/scene/Group.h"
#include "game/pieces/OverlapShape.h"

// Outline geometry and the separating-axis overlap test. Coordinates are world units, y down; angles
// are radians, a positive angle turning clockwise on screen.
namespace zorvath {

class Piece;

// Least and greatest projection of a point set on an axis.
struct Interval {
    double min = 0;
    double max = 0;
};

struct SatResult {
    bool overlap = false;
    double distance = 0;  // of the last axis tested; 0 when the broad phase rejects
};

Point RotateCoords(double x, double y, double angle);

// Edge i runs from corner i to corner i+1, the last corner closing to the first.
PointList PrepareEdgesFromPoints(const PointList& points);
void PrepareEdges(OverlapShape& shape);
// The unit normals of the edges. An edge of length zero (a repeated point) has no direction: it gets no
// axis, so it can never separate anything.
PointList CreateAxis(const PointList& edges);
// Rebuilds `edge` and `axis` from `bounds`, one list per polygon.
void CreateProjection(OverlapShape& shape);

// Only the arch is made of several polygons.
bool IsCompound(const OverlapShape& shape);

double DotProduct(Point a, Point b);
// Both ends rounded down to whole units, so that shapes less than a unit into each other can still touch.
Interval ProjectOnAxis(Point axis, const PointList& points);
// Negative when the intervals overlap.
double IntervalDistance(double minA, double maxA, double minB, double maxB);

// Separating-axis test of two convex point sets; touching (distance 0) is no overlap.
SatResult CheckProjections_2(const PointList& axesA, const PointList& axesB, const PointList& pointsA,
                             const PointList& pointsB);
// Broad phase: true when the extents lie near enough for the exact test (within twice their size sums).
bool CheckBoundingBox(const OverlapShape& a, const OverlapShape& b);
// A compound shape overlaps another shape when any of its sub-polygons does. Reads only the cached edges
// and axes; allocates nothing.
SatResult CheckProjections(const OverlapShape& a, const OverlapShape& b);

// The selection handle's picture of a piece's outline, centred on the group's origin.
engine::GroupPtr Drawbounds(const Piece& piece);
// Adds the closed polyline of the points, shifted by (-ox, -oy), to the group.
void Drawbounds_2(engine::Group& group, const PointList& points, double ox, double oy);

// Even-odd rule with strict comparisons: a repeated closing point adds an edge that never toggles.
bool isPointInPolygon(const PointList& points, double x, double y);
double distance(double x1, double y1, double x2, double y2);

}  // namespace zorvath
