#pragma once

#include <cstddef>
#include <optional>

#include "game/scene/GameState.h"

// The judgement of a piece's pose, and the queries that find the piece under a point.
namespace zorvath {

struct PlacementVerdict {
    bool blocked = false;   // left of the restrict line, or on another piece or a figure
    bool inGround = false;  // overlaps a ground polygon: refused outright
    bool operator==(const PlacementVerdict&) const = default;
};

// A pose may be blocked and in the ground at once; the ground is always looked at.
PlacementVerdict CheckLineOverlap(const GameState& state, const Piece& candidate);
bool isPointInCharacters1(const GameState& state, const Piece& candidate);
// Against every visible plank and column except the candidate itself.
bool IsLineOverlaps(const GameState& state, const Piece& candidate);

// Index in `brickblocks` of the block under the world point. An arch only holds the point until a later
// block also does; any other block ends the search.
std::optional<std::size_t> IsPointInBlocks(const GameState& state, double x, double y);
// Index in `lines` of the topmost (last placed) plank or column under the world point.
std::optional<std::size_t> FindLineWithPoint(const GameState& state, double x, double y);

void MarkInvalid(Piece& piece);
void MarkValid(Piece& piece);

}  // namespace zorvath
