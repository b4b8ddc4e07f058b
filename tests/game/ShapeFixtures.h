#pragma once

#include "common/Tools.h"
#include "game/pieces/LineEntity.h"
#include "game/pieces/Piece.h"

namespace zorvath::testing {

// A stone block (60 x 60) by its left and top edges.
inline PiecePtr StoneAt(double left, double top, int id = 0) {
    auto block = Piece::create(PieceType::Stone, left + 30, top + 30, 0);
    if (id != 0) block->id = id;
    return block;
}

// A ground polygon as the level reader gives it: the points, then a copy of the first.
inline OverlapShape GroundOf(PointList points) {
    OverlapShape ground;
    Outline& b = ground.bounds;
    b.left = b.right = points.front().x;
    b.top = b.bottom = points.front().y;
    for (const Point& p : points) {
        b.left = std::min(b.left, p.x);
        b.right = std::max(b.right, p.x);
        b.top = std::min(b.top, p.y);
        b.bottom = std::max(b.bottom, p.y);
    }
    points.push_back(points.front());
    b.polygons = {points};
    CreateProjection(ground);
    return ground;
}

}  // namespace zorvath::testing
