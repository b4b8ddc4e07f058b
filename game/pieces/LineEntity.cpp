/*
 * Supplies the geometry for placing pieces: outlines become edges, edges become unit normals, and
 * two shapes overlap when no normal separates their projections. CreateProjection caches edges and
 * normals in the shape, and CheckProjections reads that cache after a cheap test of the extents.
 * The rest draws outlines and tests points against them.
 */
#include "game/pieces/LineEntity.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Shapes.h"
#include "game/pieces/Piece.h"

namespace zorvath {

// With y down, a quarter turn takes (1, 0) to (0, 1), from right to down.
Point RotateCoords(double x, double y, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    return {x * c - y * s, x * s + y * c};
}

PointList PrepareEdgesFromPoints(const PointList& points) {
    PointList edges;
    edges.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point& p = points[i];
        const Point& q = points[(i + 1) % points.size()];
        edges.push_back({q.x - p.x, q.y - p.y});
    }
    return edges;
}

void PrepareEdges(OverlapShape& shape) {
    shape.edge.clear();
    for (const PointList& polygon : shape.bounds.polygons) shape.edge.push_back(PrepareEdgesFromPoints(polygon));
}

PointList CreateAxis(const PointList& edges) {
    PointList axes;
    axes.reserve(edges.size());
    for (const Point& e : edges) {
        const double length = std::hypot(e.x, e.y);
        // Skipping also avoids a division by zero, and means a polygon can have fewer axes than
        // edges.
        if (length == 0) continue;
        // The edge turned by a quarter and divided by its length: (3, 4) gives (-0.8, 0.6). Unit
        // length keeps projected distances in world units.
        axes.push_back({-e.y / length, e.x / length});
    }
    return axes;
}

// Must run again whenever `bounds` changes, since the overlap test trusts the cached axes. The
// edges are rebuilt first because the axes come from them.
void CreateProjection(OverlapShape& shape) {
    PrepareEdges(shape);
    shape.axis.clear();
    for (const PointList& edges : shape.edge) shape.axis.push_back(CreateAxis(edges));
}

bool IsCompound(const OverlapShape& shape) { return shape.bounds.polygons.size() > 1; }

double DotProduct(Point a, Point b) { return a.x * b.x + a.y * b.y; }

// Needs at least one point, as the first one seeds both ends.
Interval ProjectOnAxis(Point axis, const PointList& points) {
    Interval out{std::floor(DotProduct(axis, points.front())), 0};
    out.max = out.min;
    for (const Point& p : points) {
        // Rounding down makes the result depend on whole units: intervals 0 to 10.4 and 10 to 20
        // become 0 to 10 and 10 to 20, which only touch.
        const double d = std::floor(DotProduct(axis, p));
        out.min = std::min(out.min, d);
        out.max = std::max(out.max, d);
    }
    return out;
}

double IntervalDistance(double minA, double maxA, double minB, double maxB) {
    // Measures from the end of the interval that starts first to the start of the other: 0 to 10
    // against 8 to 20 gives -2, against 12 to 20 gives 2.
    return minA < minB ? minB - maxA : minA - maxB;
}

SatResult CheckProjections_2(const PointList& axesA, const PointList& axesB, const PointList& pointsA,
                             const PointList& pointsB) {
    SatResult result{true, 0};
    for (const PointList* axes : {&axesA, &axesB}) {
        for (const Point& axis : *axes) {
            const Interval a = ProjectOnAxis(axis, pointsA);
            const Interval b = ProjectOnAxis(axis, pointsB);
            result.distance = IntervalDistance(a.min, a.max, b.min, b.max);
            // One separating axis is enough to rule out an overlap of convex shapes, so the
            // remaining ones are skipped.
            if (result.distance >= 0) return {false, result.distance};
        }
    }
    return result;
}

bool CheckBoundingBox(const OverlapShape& a, const OverlapShape& b) {
    const Outline& p = a.bounds;
    const Outline& q = b.bounds;
    const double spanX = std::max(p.right, q.right) - std::min(p.left, q.left);
    const double widths = std::abs(p.right - p.left) + std::abs(q.right - q.left);
    const double spanY = std::max(p.bottom, q.bottom) - std::min(p.top, q.top);
    const double heights = std::abs(p.bottom - p.top) + std::abs(q.bottom - q.top);
    // The span of two boxes side by side equals the sum of their widths, so the doubled limit also
    // lets through gaps up to that sum. Two boxes 60 wide pass until the gap exceeds 120.
    return spanX <= 2 * widths && spanY <= 2 * heights;
}

SatResult CheckProjections(const OverlapShape& a, const OverlapShape& b) {
    if (!CheckBoundingBox(a, b)) return {false, 0};
    // A plain shape is its single polygon, so one double loop serves every pairing; it stops at the first
    // pair of polygons that overlap.
    const std::size_t na = IsCompound(a) ? a.bounds.polygons.size() : 1;
    const std::size_t nb = IsCompound(b) ? b.bounds.polygons.size() : 1;
    SatResult result;
    for (std::size_t i = 0; i < na; ++i) {
        for (std::size_t j = 0; j < nb; ++j) {
            // Axes and polygons share an index, so both shapes need at least one polygon and a
            // cache built from their present bounds.
            result = CheckProjections_2(a.axis[i], b.axis[j], a.bounds.polygons[i], b.bounds.polygons[j]);
            if (result.overlap) return result;
        }
    }
    // No pair overlapped; the distance is that of the last pair tested, not the smallest one.
    return result;
}

engine::GroupPtr Drawbounds(const Piece& piece) {
    auto group = engine::Group::create();
    if (IsCompound(piece)) {
        // The arch's highlight picture follows its curve better than four outlines would.
        auto picture = engine::Image::create("Gfx_StoneArch_normal_highlighted_5px.png", 180, 60);
        // The picture has to be turned here, while the outline below is drawn from the corners in
        // `bounds` with only the piece's position taken off.
        picture->rotation = piece.rotation;
        group->insert(picture);
    } else if (!piece.bounds.polygons.empty()) {
        Drawbounds_2(*group, piece.bounds.polygons.front(), piece.x, piece.y);
    }
    return group;
}

void Drawbounds_2(engine::Group& group, const PointList& points, double ox, double oy) {
    if (points.empty()) return;
    std::vector<engine::Point> closed;
    closed.reserve(points.size() + 1);
    for (const Point& p : points) closed.push_back({p.x - ox, p.y - oy});
    // Repeating the first corner closes the polyline.
    closed.push_back(closed.front());
    auto line = engine::Line::create(std::move(closed), 2);
    line->setColor(200, 200, 200, 255);
    group.insert(line);
}

bool isPointInPolygon(const PointList& points, double x, double y) {
    bool inside = false;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point& pi = points[i];
        const Point& pj = points[(i + 1) % points.size()];
        // Counts the edges crossed by a ray towards greater x; an odd count means inside. In a
        // square from 0 to 10, the point (5, 5) crosses only the edge at x = 10. The first
        // condition fails for horizontal edges, so the division never meets a zero height, and it
        // counts a corner lying on the ray once when the outline passes through it.
        if ((y < pi.y) != (y < pj.y) && x < (pj.x - pi.x) * (y - pi.y) / (pj.y - pi.y) + pi.x) inside = !inside;
    }
    return inside;
}

double distance(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

}  // namespace zorvath
