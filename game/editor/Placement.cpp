/*
 * Judges whether a piece may stand where it is, and finds the piece under a world point.
 * CheckLineOverlap tries the restrict line, blocks, figures and lines in turn, stopping at the
 * first that blocks, with the ground tested separately. Judgement and point queries alike pass
 * over pieces that take no part.
 */
#include "game/editor/Placement.h"

#include <algorithm>

#include "game/pieces/LineEntity.h"

namespace zorvath {

namespace {

// One corner left of the line is enough, and a corner exactly on it passes: with the line at 300,
// 299.5 crosses and 300 does not.
bool CrossesRestrictLine(const GameState& state, const Piece& candidate) {
    for (const PointList& polygon : candidate.bounds.polygons) {
        for (const Point& p : polygon) {
            if (p.x < state.scene.restrictLineX) return true;
        }
    }
    return false;
}

// A placed piece judged again must carry its id, or it would collide with itself in the list. A
// candidate whose id tests false is compared with every piece that takes part.
bool IsOther(const PiecePtr& piece, const Piece& candidate) {
    return piece && !piece->takesNoPart() && !(candidate.id && piece->id == candidate.id);
}

bool IsPointInOutline(const Piece& piece, double x, double y) {
    return std::any_of(piece.bounds.polygons.begin(), piece.bounds.polygons.end(),
                       [&](const PointList& polygon) { return isPointInPolygon(polygon, x, y); });
}

}  // namespace

PlacementVerdict CheckLineOverlap(const GameState& state, const Piece& candidate) {
    PlacementVerdict verdict;
    verdict.blocked = CrossesRestrictLine(state, candidate);
    if (!verdict.blocked) {
        for (const PiecePtr& block : state.world.brickblocks) {
            if (!IsOther(block, candidate)) continue;
            if (CheckProjections(*block, candidate).overlap) {
                verdict.blocked = true;
                break;
            }
        }
    }
    // Kept apart from `blocked` because callers answer it differently: a tap into the ground
    // places nothing, while a blocked piece is placed and marked.
    verdict.inGround = std::any_of(state.world.grounds.begin(), state.world.grounds.end(), [&](const OverlapShape& ground) {
        return CheckProjections(ground, candidate).overlap;
    });
    // The guard also protects the result, since an unconditional assignment could turn an earlier
    // true back to false.
    if (!verdict.blocked) verdict.blocked = isPointInCharacters1(state, candidate);
    if (!verdict.blocked) verdict.blocked = IsLineOverlaps(state, candidate);
    return verdict;
}

bool isPointInCharacters1(const GameState& state, const Piece& candidate) {
    return std::any_of(state.world.characters.begin(), state.world.characters.end(), [&](const Character& c) {
        return CheckProjections(*c.figure, candidate).overlap;
    });
}

bool IsLineOverlaps(const GameState& state, const Piece& candidate) {
    return std::any_of(state.world.lines.begin(), state.world.lines.end(), [&](const PiecePtr& line) {
        return IsOther(line, candidate) && CheckProjections(*line, candidate).overlap;
    });
}

std::optional<std::size_t> IsPointInBlocks(const GameState& state, double x, double y) {
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < state.world.brickblocks.size(); ++i) {
        const PiecePtr& block = state.world.brickblocks[i];
        if (!block || block->takesNoPart()) continue;
        if (!IsPointInOutline(*block, x, y)) continue;
        // With an arch at index 2 and a plain block at 5 both holding the point, this goes from 2
        // to 5 and stops; a plain block at 1 would have ended the search before the arch.
        found = i;
        // The arch's opening lies between its sub-polygons, so a block standing in it must win the touch.
        if (!IsCompound(*block)) break;
    }
    return found;
}

std::optional<std::size_t> FindLineWithPoint(const GameState& state, double x, double y) {
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < state.world.lines.size(); ++i) {
        const PiecePtr& line = state.world.lines[i];
        // There is no break, so the last match wins: hits at 3 and 8 give 8.
        if (line && !line->takesNoPart() && IsPointInOutline(*line, x, y)) found = i;
    }
    return found;
}

void MarkInvalid(Piece& piece) { piece.isOverlap = true; }
void MarkValid(Piece& piece) { piece.isOverlap = false; }

}  // namespace zorvath
