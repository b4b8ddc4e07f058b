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

}  // namespace
}  // namespace zorvath
