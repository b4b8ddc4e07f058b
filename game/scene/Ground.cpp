#include "game/scene/Ground.h"

#include <cmath>
#include <numbers>

#include "game/pieces/LineEntity.h"

namespace zorvath {

namespace {

// Twice the polygon's area, positive when it runs clockwise on the y-down screen.
double TwiceSignedArea(const PointList& points) {
    double sum = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point& p = points[i];
        const Point& q = points[(i + 1) % points.size()];
        sum += p.x * q.y - q.x * p.y;
    }
    return sum;
}

}  // namespace

std::vector<GroundSegment> GroundSegmentsOf(const PointList& points) {
    std::vector<GroundSegment> segments;
    const double turn = TwiceSignedArea(points) < 0 ? -1 : 1;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Point& p = points[i];
        const Point& q = points[i + 1];
        const double dx = q.x - p.x, dy = q.y - p.y;
        if (dx == 0 && dy == 0) continue;
        GroundSegment s{(p.x + q.x) / 2, (p.y + q.y) / 2, 0, 0, 0, {}};
        if (dy == 0) {
            s.width = std::abs(dx);
            s.height = GROUND_SEGMENT_THICKNESS;
        } else if (dx == 0) {
            s.width = GROUND_SEGMENT_THICKNESS;
            s.height = std::abs(dy);
        } else {
            s.width = std::hypot(dx, dy);
            s.height = GROUND_SEGMENT_THICKNESS;
            s.rotation = std::atan(dy / dx) * 180.0 / std::numbers::pi;
        }
        // The ground lies to the right of an edge walked clockwise, (-dy, dx) on this screen; the segment's
        // thin axis is x for an upright edge, else its y turned with it, (-sin, cos) of the rotation.
        const double inX = -dy * turn, inY = dx * turn;
        const double across = dx == 0 ? inX : inY * std::cos(s.rotation * std::numbers::pi / 180.0) -
                                                  inX * std::sin(s.rotation * std::numbers::pi / 180.0);
        const double half = across < 0 ? -GROUND_SEGMENT_THICKNESS / 2 : GROUND_SEGMENT_THICKNESS / 2;
        s.bodyOffset = dx == 0 ? Point{half, 0} : Point{0, half};
        segments.push_back(s);
    }
    return segments;
}

void LoadGround(GameState& state) {
    for (const GroundPolygon& polygon : state.scene.levelData->grounds) {
        OverlapShape ground;
        PointList points;
        points.reserve(polygon.points.size());
        for (const LevelPoint& p : polygon.points) points.push_back({p.x, p.y});
        ground.bounds = {{points}, polygon.left, polygon.top, polygon.right, polygon.bottom};
        CreateProjection(ground);
        state.world.grounds.push_back(std::move(ground));

        for (const GroundSegment& s : GroundSegmentsOf(points)) {
            auto rect = engine::Rect::create(s.width, s.height);
            rect->x = s.x;
            rect->y = s.y;
            rect->rotation = s.rotation;
            rect->isVisible = false;
            state.world.drawingScreen->insert(rect);
            state.world.groundSegments.push_back(rect);
        }
    }
}

}  // namespace zorvath
