/*
 * Turns the level's ground polygons into two forms. LoadGround stores each polygon as an overlap
 * shape, then has GroundSegmentsOf cut its outline into thin rectangles, which go hidden into the
 * world and into `groundSegments`.
 */
#include "game/scene/Ground.h"

#include <cmath>
#include <numbers>

#include "game/pieces/LineEntity.h"

namespace zorvath {

std::vector<GroundSegment> GroundSegmentsOf(const PointList& points) {
    std::vector<GroundSegment> segments;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Point& p = points[i];
        const Point& q = points[i + 1];
        const double dx = q.x - p.x, dy = q.y - p.y;
        if (dx == 0 && dy == 0) continue;
        GroundSegment s{(p.x + q.x) / 2, (p.y + q.y) / 2, 0, 0, 0};
        if (dy == 0) {
            s.width = std::abs(dx);
            s.height = GROUND_SEGMENT_THICKNESS;
        } else if (dx == 0) {
            // A vertical edge swaps the two sizes and keeps rotation 0, which also avoids dividing
            // by a zero dx below.
            s.width = GROUND_SEGMENT_THICKNESS;
            s.height = std::abs(dy);
        } else {
            s.width = std::hypot(dx, dy);
            s.height = GROUND_SEGMENT_THICKNESS;
            // The direction of travel does not matter: (0, 0) to (30, 40) and its reverse both
            // give width 50, centre (15, 20) and about 53.13 degrees.
            s.rotation = std::atan(dy / dx) * 180.0 / std::numbers::pi;
        }
        segments.push_back(s);
    }
    return segments;
}

void LoadGround(GameState& state) {
    for (const GroundPolygon& polygon : state.levelData->grounds) {
        OverlapShape ground;
        PointList points;
        points.reserve(polygon.points.size());
        for (const LevelPoint& p : polygon.points) points.push_back({p.x, p.y});
        ground.bounds = {{points}, polygon.left, polygon.top, polygon.right, polygon.bottom};
        // Works from the outline, so it follows `bounds` and comes before the shape is moved away.
        CreateProjection(ground);
        state.grounds.push_back(std::move(ground));

        for (const GroundSegment& s : GroundSegmentsOf(points)) {
            auto rect = engine::Rect::create(s.width, s.height);
            rect->x = s.x;
            rect->y = s.y;
            rect->rotation = s.rotation;
            rect->isVisible = false;
            state.drawingScreen->insert(rect);
            state.groundSegments.push_back(rect);
        }
    }
}

}  // namespace zorvath
