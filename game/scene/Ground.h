#pragma once

#include <vector>

#include "game/scene/GameState.h"

namespace zorvath {

constexpr double GROUND_SEGMENT_THICKNESS = 2;

// One invisible rectangle along a ground edge, which the simulation makes into static ground.
struct GroundSegment {
    double x = 0, y = 0;  // midpoint of the edge
    double width = 0, height = 0;
    double rotation = 0;  // degrees, between -90 and 90
    // Where its body's centre lies in the segment's own frame: half its thickness into the ground, so that
    // the body's outer face is the drawn edge, whichever way the edge runs.
    Point bodyOffset;
};

// One segment per pair of consecutive points, the closing pair included. Two equal points make no
// segment: an edge of length zero holds nothing up. The polygon may run either way round.
std::vector<GroundSegment> GroundSegmentsOf(const PointList& points);

// Builds `grounds` (with the edges and axes the overlap tests read) and the hidden segments, appended to
// the world.
void LoadGround(GameState& state);

}  // namespace zorvath
