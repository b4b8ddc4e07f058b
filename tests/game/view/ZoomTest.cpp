#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/Layout.h"
#include "common/Tools.h"
#include "game/view/Zoom.h"
#include "tests/game/TouchScene.h"

namespace zorvath::testing {
namespace {

class ZoomButtons : public TouchScene {
protected:
    // A press and a release of a zoom button, then the frame in which its 0 ms scaling completes.
    void Click(bool zoomIn) {
        ui::ButtonEvent press;
        press.phase = ui::ButtonPhase::Press;
        ui::ButtonEvent release;
        release.phase = ui::ButtonPhase::Release;
        auto handler = zoomIn ? ZoomInMode : ZoomOutMode;
        EXPECT_TRUE(handler(screen.context(), screen.state().camera, screen.state().world, press));
        EXPECT_TRUE(handler(screen.context(), screen.state().camera, screen.state().world, release));
        run("frames 2\n");
    }
    long clicks() {
        const auto& calls = game.audio().calls();
        return std::count_if(calls.begin(), calls.end(), [](const auto& c) { return c.file == "click.mp3"; });
    }
};

struct Sequence {
    const char* name;
    bool zoomIn;
    std::vector<double> world;       // after each click
    std::vector<double> background;  // the backdrop's zoom after each click
};

class ZoomSequence : public ZoomButtons, public ::testing::WithParamInterface<Sequence> {};

TEST_P(ZoomSequence, FromTheOpeningScaleInFixedStepsToTheStop) {
    const Sequence& c = GetParam();
    ASSERT_EQ(s().camera.zoomFactor, 1.2);
    ASSERT_EQ(s().world.backgroundGroup->zoom, 1.1);
    for (std::size_t i = 0; i < c.world.size(); ++i) {
        Click(c.zoomIn);
        EXPECT_NEAR(s().camera.zoomFactor, c.world[i], 1e-9) << "click " << i + 1;
        EXPECT_NEAR(s().world.backgroundGroup->zoom, c.background[i], 1e-9) << "click " << i + 1;
        EXPECT_EQ(s().world.drawingScreen->xScale, s().camera.zoomFactor);
        EXPECT_EQ(s().world.drawingScreen->yScale, s().camera.zoomFactor);
        EXPECT_EQ(s().world.backgroundGroup->xScale, s().world.backgroundGroup->zoom);
        EXPECT_TRUE(s().camera.pan.zoomReady);
        // Whatever the step did, the world still covers the screen.
        EXPECT_LE(image().xMin, 0);
        EXPECT_GE(image().xMax, CONTENT_WIDTH);
    }
    EXPECT_EQ(clicks(), long(c.world.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZoomSequence,
    ::testing::Values(Sequence{"In", true, {1.3, 1.4, 1.5, 1.6, 1.7, 1.7, 1.7}, {1.15, 1.2, 1.25, 1.3, 1.35, 1.35, 1.35}},
                      Sequence{"Out", false, {1.1, 1.0, 0.9, 0.8, 0.7, 0.7, 0.7}, {1.05, 1.0, 0.95, 0.9, 0.85, 0.85, 0.85}}),
    [](const ::testing::TestParamInfo<Sequence>& info) { return std::string(info.param.name); });

TEST_F(ZoomButtons, AfterAPinchToThreeQuartersZoomOutStopsAtTheLowerLimit) {
    // Fingers 120 apart pinched to 75: 1.2 times 75 / 120.
    run("down 1 0 300\ndown 2 120 300\nmove 2 75 300\nup 2 75 300\nup 1 0 300\n");
    ASSERT_NEAR(s().camera.zoomFactor, 0.75, 1e-12);
    const double backdrop = s().world.backgroundGroup->zoom;
    Click(false);
    EXPECT_EQ(s().camera.zoomFactor, minZoom);
    EXPECT_NEAR(s().world.backgroundGroup->zoom, backdrop - 0.05, 1e-12);
    Click(false);
    EXPECT_EQ(s().camera.zoomFactor, minZoom);
}

TEST_F(ZoomButtons, ASecondReleaseBeforeTheStepHasSettledIsRefused) {
    ui::ButtonEvent release;
    release.phase = ui::ButtonPhase::Release;
    ZoomInMode(screen.context(), screen.state().camera, screen.state().world, release);
    EXPECT_FALSE(s().camera.pan.zoomReady);
    ZoomInMode(screen.context(), screen.state().camera, screen.state().world, release);
    run("frames 2\n");
    EXPECT_NEAR(s().camera.zoomFactor, 1.3, 1e-12);
    EXPECT_EQ(clicks(), 1);
    ZoomInMode(screen.context(), screen.state().camera, screen.state().world, release);
    run("frames 2\n");
    EXPECT_NEAR(s().camera.zoomFactor, 1.4, 1e-12);
}

struct Settle {
    double worldX;     // before zooming out from 1.2 to 1.1
    double expectedX;  // once the step has settled
};

class ZoomSettle : public ZoomButtons, public ::testing::WithParamInterface<Settle> {};

TEST_P(ZoomSettle, TheWorldIsPulledBackOverAnUncoveredEdgeUnlessItIsLessThanFive) {
    s().world.drawingScreen->x = GetParam().worldX;
    Click(false);
    EXPECT_NEAR(world().x, GetParam().expectedX, 1e-9);
    // Out to 1.1 the bottom came up to 576: it goes back to the display's bottom plus the inset of 6.
    EXPECT_NEAR(image().yMax, CONTENT_HEIGHT + 6, 1e-9);
}

// At 1.1 the world is 1815 wide: from x -975 its right edge would stand at 840, 120 short; from -858 at
// 957, only 3 short, and is left there.
INSTANTIATE_TEST_SUITE_P(Cases, ZoomSettle, ::testing::Values(Settle{-975, -855}, Settle{-858, -858}));

TEST_F(ZoomButtons, ThePressHoldsTheWorldOffUntilTheTouchIsOverEvenOffTheButton) {
    ASSERT_NE(s().toolbar.buttons.zoomInButton, nullptr);
    const engine::Bounds b = s().toolbar.buttons.zoomInButton->contentBounds();
    const double x = (b.xMin + b.xMax) / 2;
    const double y = (b.yMin + b.yMax) / 2;
    s().editing.currentTool = STONE_MODE;
    // Pressed, slid up off the button and lifted over the sky: nothing zooms and nothing is placed.
    run("down 1 " + std::to_string(x) + " " + std::to_string(y) + "\n");
    EXPECT_TRUE(s().toolbar.buttonHeld);
    run("move 1 " + std::to_string(x) + " 200\nup 1 " + std::to_string(x) + " 200\nframes 2\n");
    EXPECT_FALSE(s().toolbar.buttonHeld);
    EXPECT_EQ(s().camera.zoomFactor, 1.2);
    EXPECT_TRUE(s().world.brickblocks.empty());
    // The world works again, and the button zooms on a release inside it.
    run("tap 300 200\n");
    EXPECT_EQ(s().world.brickblocks.size(), 1u);
    run("tap " + std::to_string(x) + " " + std::to_string(y) + "\nframes 2\n");
    EXPECT_NEAR(s().camera.zoomFactor, 1.3, 1e-12);
}

}  // namespace
}  // namespace zorvath::testing
