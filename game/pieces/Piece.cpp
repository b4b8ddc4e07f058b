/*
 * Makes bare pieces and keeps their overlap geometry in step with their pose. A new piece gets its
 * type, centre, angle and length first, since the outline is computed from them; after a later
 * change to one of these, UpdateBounds must run again or the corners stay at the old pose.
 */
#include "game/pieces/Piece.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "game/pieces/LineEntity.h"
#include "game/pieces/PieceOutlines.h"

namespace zorvath {

std::shared_ptr<Piece> Piece::create(PieceType lineType, double x, double y, double rotation, double len) {
    auto piece = std::shared_ptr<Piece>(new Piece());
    piece->lineType = lineType;
    piece->x = x;
    piece->y = y;
    piece->rotation = rotation;
    piece->len = len;
    UpdateBounds(*piece);
    return piece;
}

void UpdateBounds(Piece& piece) {
    Outline& out = piece.bounds;
    // Starts from the unrotated outline each time, so repeated calls never add up turns or moves.
    out.polygons = LocalOutline(piece.lineType, piece.len);
    const double angle = piece.rotation * std::numbers::pi / 180.0;
    out.left = out.top = std::numeric_limits<double>::infinity();
    out.right = out.bottom = -std::numeric_limits<double>::infinity();
    for (PointList& polygon : out.polygons) {
        for (Point& p : polygon) {
            if (piece.rotation != 0) p = RotateCoords(p.x, p.y, angle);
            p.x += piece.x;
            p.y += piece.y;
            out.left = std::min(out.left, p.x);
            out.right = std::max(out.right, p.x);
            out.top = std::min(out.top, p.y);
            out.bottom = std::max(out.bottom, p.y);
        }
    }
    CreateProjection(piece);
}

}  // namespace zorvath
