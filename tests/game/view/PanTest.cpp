#include <gtest/gtest.h>

#include <string>

#include "common/Layout.h"
#include "tests/game/TouchScene.h"

namespace zorvath::testing {
namespace {

class Panning : public TouchScene {
protected:
    int glides() { return game.engine().frameListeners().count(); }
};

TEST_F(Panning, AStepThatWouldUncoverTheLeftEdgeIsDroppedWhole) {
    s().world.drawingScreen->x = -20;
    run("down 1 300 300\nmove 1 309 300\n");
    ASSERT_EQ(world().x, -11);
    const double y = world().y;
    // 30 to the right would show 19 units beyond the left edge: none of it is taken, not even the 11 that
    // would fit. The vertical part of the step is judged on its own.
    run("move 1 339 310\n");
    EXPECT_EQ(world().x, -11);
    EXPECT_EQ(world().y, y + 10);
    // The refused step still counts as travelled: the next one starts from where the finger is.
    run("move 1 349 310\n");
    EXPECT_EQ(world().x, -1);
    run("up 1 349 310\n");
}

TEST_F(Panning, TheVerticalLimitsKeepSixUnitsInHand) {
    // The level image's bottom is at 672: 26 above the inset bottom edge of 666 is all a pan may take.
    run("down 1 300 300\nmove 1 300 291\nmove 1 300 261\n");
    EXPECT_EQ(image().yMax, 663);
    run("move 1 300 244\n");
    EXPECT_EQ(image().yMax, 646);
    run("up 1 300 244\n");
    EXPECT_GE(image().yMax - PAN_INSET_Y, CONTENT_HEIGHT);
}

TEST_F(Panning, TheBackdropFollowsAtHalfTheDistance) {
    const engine::Point w = world();
    const engine::Point b = background();
    run("drag 300 300 500 280 400\n");
    EXPECT_NEAR(world().x, w.x + 200, 1e-9);
    EXPECT_NEAR(world().y, w.y - 20, 1e-9);
    EXPECT_NEAR(background().x, b.x + 100, 1e-9);
    EXPECT_NEAR(background().y, b.y - 10, 1e-9);
}

struct FlickCase {
    const char* name;
    double dx;        // finger travel in 100 ms
    bool glides;
    bool toRight;     // the glide brings the level's right edge to the screen's
};

class Flick : public Panning, public ::testing::WithParamInterface<FlickCase> {};

TEST_P(Flick, AQuickFlickOfMoreThanFiftyGlidesToTheEdge) {
    const FlickCase c = GetParam();
    // Room to glide either way: the world 500 right of where the opening move left it.
    run("drag 300 300 800 300 500\n");
    ASSERT_NEAR(world().x, -475, 1e-9);
    ASSERT_EQ(glides(), 0);

    const double backdropBefore = background().x;
    run("drag 600 300 " + std::to_string(600 + c.dx) + " 300 100\n");
    const double afterFlick = -475 + c.dx;
    EXPECT_EQ(glides(), c.glides ? 1 : 0);
    EXPECT_EQ(s().camera.pan.glideDirection, c.toRight ? "right" : "left");

    // 15 / 1.2 frames make the glide, and one more for the frame it was started in.
    run("frames 14\n");
    if (!c.glides) {
        EXPECT_NEAR(world().x, afterFlick, 1e-9);
        return;
    }
    if (c.toRight) {
        EXPECT_NEAR(image().xMax, CONTENT_WIDTH, 1e-9);
    } else {
        EXPECT_NEAR(image().xMin, 0, 1e-9);
    }
    EXPECT_EQ(glides(), 0);
    EXPECT_NEAR(background().x - backdropBefore, (world().x + 475) / 2, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, Flick,
                         ::testing::Values(FlickCase{"Sixty_Left", -60, true, true},
                                           FlickCase{"Forty_Left", -40, false, true},
                                           FlickCase{"Sixty_Right", 60, true, false},
                                           FlickCase{"Forty_Right", 40, false, false}),
                         [](const ::testing::TestParamInfo<FlickCase>& info) { return std::string(info.param.name); });

TEST_F(Panning, ASlowSixtyUnitDragDoesNotGlide) {
    run("drag 300 300 800 300 500\n");
    run("drag 600 300 540 300 400\nframes 20\n");
    EXPECT_NEAR(world().x, -475 - 60, 1e-9);
    EXPECT_EQ(glides(), 0);
}

TEST_F(Panning, AGlideTakesAboutFifteenFramesOverTheScaleAndStopsAtANewTouch) {
    run("drag 300 300 800 300 500\n");
    run("drag 600 300 540 300 100\n");
    // 1445 - 960 over 12.5 frames.
    EXPECT_NEAR(s().camera.pan.glideStep, (1445 - 960) / 12.5, 1e-9);
    run("frames 4\n");
    const double gliding = world().x;
    EXPECT_LT(gliding, -535);
    run("down 1 300 300\n");
    EXPECT_EQ(glides(), 0);
    run("frames 5\n");
    EXPECT_EQ(world().x, gliding);
    run("up 1 300 300\n");
}

TEST_F(Panning, ASlowPanOnAShorterScreenSnapsBackToTheDisplaysBottom) {
    TempDir otherData;
    TestEngine kindle{otherData.path(), {std::string(KINDLE_FIRE_MODEL), "Android"}};
    Globals kf;
    kf.isKF = true;
    GameScreen raised{kindle.engine(), kf, [] {}, TestLevelsDir()};
    ASSERT_NE(raised.LoadLevel(1, 0), nullptr);
    FinishOpeningMove(kindle);
    const double backdrop = raised.state().world.backgroundGroup->y;
    // The usable height is 620: the pan may lift the level image's bottom to 626, short of the display's 640.
    kindle.run("drag 300 300 300 254 500\n");
    EXPECT_NEAR(LevelImageBounds(raised.state().world).yMax, CONTENT_HEIGHT, 1e-9);
    EXPECT_NEAR(raised.state().world.backgroundGroup->y, backdrop - 46 / 2.0 + 14 / 2.0, 1e-9);
}

}  // namespace
}  // namespace zorvath::testing
