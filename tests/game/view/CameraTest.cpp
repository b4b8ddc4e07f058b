#include "game/view/Camera.h"

#include <gtest/gtest.h>

namespace zorvath {
namespace {

struct TargetCase {
    double centreX, centreY;
    double xKingdom, yKingdom;
};

class KingdomTarget : public ::testing::TestWithParam<TargetCase> {};

TEST_P(KingdomTarget, CentresTheKingdomWithinTheClamps) {
    const TargetCase c = GetParam();
    const Point t = KingdomCameraTarget(c.centreX, c.centreY);
    EXPECT_DOUBLE_EQ(t.x, c.xKingdom);
    EXPECT_DOUBLE_EQ(t.y, c.yKingdom);
}

INSTANTIATE_TEST_SUITE_P(Cases, KingdomTarget,
                         ::testing::Values(
                             // Positive targets are not clamped.
                             TargetCase{400, 300, 80, 20},
                             // Right edge exactly at 1000: 1650 + (480 - 1130) = 1000.
                             TargetCase{1130, 300, -650, 20},
                             // So far right that the world would end left of 1000.
                             TargetCase{1131, 300, -650, 20}, TargetCase{1600, 300, -650, 20},
                             // -380 would lift the world's bottom to 580.
                             TargetCase{600, 700, -120, -320},
                             // Bottom exactly at the screen's: 960 - 320 = 640.
                             TargetCase{600, 640, -120, -320}, TargetCase{600, 639, -120, -319}));

}  // namespace
}  // namespace zorvath
