#include "game/scene/Ground.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zorvath {
namespace {

TEST(GroundSegments, ThreePointPolygonGivesThreeSegmentsClosingBackToTheFirst) {
    // As the level reader gives it: three points and the closing copy.
    const std::vector<GroundSegment> s = GroundSegmentsOf({{0, 0}, {100, 0}, {100, 50}, {0, 0}});
    ASSERT_EQ(s.size(), 3u);
    // Level: along x, 2 thick.
    EXPECT_EQ(s[0].x, 50);
    EXPECT_EQ(s[0].y, 0);
    EXPECT_EQ(s[0].width, 100);
    EXPECT_EQ(s[0].height, GROUND_SEGMENT_THICKNESS);
    EXPECT_EQ(s[0].rotation, 0);
    // Upright: 2 thick along x.
    EXPECT_EQ(s[1].x, 100);
    EXPECT_EQ(s[1].y, 25);
    EXPECT_EQ(s[1].width, GROUND_SEGMENT_THICKNESS);
    EXPECT_EQ(s[1].height, 50);
    // The closing edge from (100, 50) back to (0, 0): turned by the arc tangent of dy / dx.
    EXPECT_EQ(s[2].x, 50);
    EXPECT_EQ(s[2].y, 25);
    EXPECT_DOUBLE_EQ(s[2].width, std::hypot(100, 50));
    EXPECT_NEAR(s[2].rotation, std::atan(0.5) * 180 / M_PI, 1e-12);
}

TEST(GroundSegments, SlopesStayWithinAQuarterTurnAndRepeatedPointsMakeNone) {
    const std::vector<GroundSegment> s =
        GroundSegmentsOf({{0, 100}, {50, 50}, {50, 50}, {100, 100}, {100, 100}, {0, 100}});
    ASSERT_EQ(s.size(), 3u);
    EXPECT_NEAR(s[0].rotation, -45, 1e-12);
    EXPECT_NEAR(s[1].rotation, 45, 1e-12);
    EXPECT_EQ(s[2].width, 100);
    EXPECT_EQ(s[2].rotation, 0);
}

// A step up: level, upright, level, and back along the bottom. Each body lies inside the ground, whichever way
// round the polygon runs and whichever way each edge faces.
TEST(GroundSegments, EachBodyLiesInsideTheGroundWhicheverWayThePolygonRuns) {
    const PointList clockwise{{0, 100}, {50, 100}, {50, 40}, {100, 40}, {100, 200}, {0, 200}, {0, 100}};
    const double h = GROUND_SEGMENT_THICKNESS / 2;
    // Per edge of the clockwise polygon: the body's offset in the segment's own frame.
    const std::vector<Point> inward{{0, h}, {h, 0}, {0, h}, {-h, 0}, {0, -h}, {h, 0}};
    PointList anticlockwise(clockwise.rbegin(), clockwise.rend());
    const std::vector<GroundSegment> cw = GroundSegmentsOf(clockwise);
    const std::vector<GroundSegment> acw = GroundSegmentsOf(anticlockwise);
    ASSERT_EQ(cw.size(), inward.size());
    ASSERT_EQ(acw.size(), inward.size());
    for (std::size_t i = 0; i < inward.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cw[i].bodyOffset.x, inward[i].x);
        EXPECT_EQ(cw[i].bodyOffset.y, inward[i].y);
        // The same edge walked the other way, last first.
        const GroundSegment& same = acw[inward.size() - 1 - i];
        EXPECT_EQ(same.bodyOffset.x, inward[i].x);
        EXPECT_EQ(same.bodyOffset.y, inward[i].y);
    }
}

TEST(GroundSegments, ASlopesBodyLiesBelowItOnTopOfAHillAndAboveItUnderAnOverhang) {
    // A hill: up to the right, down to the right, then the bottom; the slopes are its top.
    const std::vector<GroundSegment> hill = GroundSegmentsOf({{0, 100}, {50, 50}, {100, 100}, {0, 100}});
    ASSERT_EQ(hill.size(), 3u);
    EXPECT_EQ(hill[0].bodyOffset.y, GROUND_SEGMENT_THICKNESS / 2);
    EXPECT_EQ(hill[1].bodyOffset.y, GROUND_SEGMENT_THICKNESS / 2);
    EXPECT_EQ(hill[2].bodyOffset.y, -GROUND_SEGMENT_THICKNESS / 2);
    // A ceiling sloping down to the right with the ground above it.
    const std::vector<GroundSegment> overhang = GroundSegmentsOf({{0, 0}, {100, 0}, {100, 50}, {0, 0}});
    EXPECT_EQ(overhang[2].bodyOffset.x, 0);
    EXPECT_EQ(overhang[2].bodyOffset.y, -GROUND_SEGMENT_THICKNESS / 2);
}

}  // namespace
}  // namespace zorvath
