/*
 * Feeds scripted wheel, pinch, key and finger events to the scene, then compares camera, world,
 * background and image with exact numbers. State carries over between the scripts of one test, so
 * later expectations build on earlier ones. The parameterised cases shut the world in different
 * ways and expect wheel and keys to leave it alone.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "common/Layout.h"
#include "common/Tools.h"
#include "game/view/Zoom.h"
#include "tests/game/TouchScene.h"

namespace zorvath::testing {
namespace {

class DesktopInput : public TouchScene {
protected:
    // The result depends on the current zoom and pan, so converting the same screen point before
    // and after a wheel event shows whether the world slid under the pointer.
    engine::Point WorldPointAt(engine::Point p) { return s().world.drawingScreen->contentToLocal(p); }
};

TEST_F(DesktopInput, TheWheelZoomsAboutThePointerBetweenTheLimits) {
    const engine::Point under = WorldPointAt({400, 300});
    run("wheel 400 300 2\n");
    // The zoom starts at 1.2 and each wheel unit multiplies it by 1.1, so 2 units give 1.2 * 1.1 *
    // 1.1 = 1.452.
    EXPECT_NEAR(s().camera.zoomFactor, 1.2 * 1.21, 1e-9);
    EXPECT_EQ(s().world.drawingScreen->xScale, s().camera.zoomFactor);
    const engine::Point after = WorldPointAt({400, 300});
    EXPECT_NEAR(after.x, under.x, 1e-9);
    EXPECT_NEAR(after.y, under.y, 1e-9);
    EXPECT_NEAR(s().world.backgroundGroup->zoom, 1.1 * 1.21, 1e-9);

    run("wheel 400 300 10\n");
    EXPECT_EQ(s().camera.zoomFactor, maxZoom);
    run("wheel 400 300 -30\n");
    EXPECT_EQ(s().camera.zoomFactor, minZoom);
    // The world still covers the screen.
    EXPECT_LE(image().xMin, 0);
    EXPECT_GE(image().xMax, CONTENT_WIDTH - 1e-9);
    EXPECT_GE(image().yMax, CONTENT_HEIGHT - 1e-9);
}

TEST_F(DesktopInput, ATrackpadPinchZoomsLikeTheWheel) {
    run("pinch 480 320 0.9\n");
    EXPECT_NEAR(s().camera.zoomFactor, 1.08, 1e-9);
}

TEST_F(DesktopInput, TheArrowKeysPanUpToTheEdgeAndNoFurther) {
    const engine::Point b = background();
    run("key left\n");
    EXPECT_EQ(world().x, -975 + 40);
    EXPECT_EQ(background().x, b.x + 20);
    // These presses ask for 30 * 40 = 1200 more units, and the pan is cut off where the image's
    // left edge meets 0.
    for (int i = 0; i < 30; ++i) run("key left\n");
    EXPECT_EQ(image().xMin, 0);
    run("key right\nkey right\n");
    EXPECT_EQ(image().xMin, -80);
    // Down: the bottom had 26 units in hand above the inset of 6.
    run("key down\n");
    EXPECT_EQ(image().yMax, CONTENT_HEIGHT + PAN_INSET_Y);
}

TEST_F(DesktopInput, PlusAndMinusActAsTheZoomButtons) {
    run("key +\nframes 2\n");
    EXPECT_NEAR(s().camera.zoomFactor, 1.3, 1e-12);
    EXPECT_NEAR(s().world.backgroundGroup->zoom, 1.15, 1e-12);
    run("key -\nframes 2\nkey -\nframes 2\n");
    EXPECT_NEAR(s().camera.zoomFactor, 1.1, 1e-12);
}

struct Shut {
    const char* name;
    const char* setUp;     // script run first
    // Does nothing for FingerOnTheWorld, where the finger that setUp leaves down is what shuts the
    // gate.
    void (*close)(GameState&);
};

class DesktopGates : public DesktopInput, public ::testing::WithParamInterface<Shut> {};

TEST_P(DesktopGates, NeitherWheelNorKeysGetPastTheGates) {
    run(GetParam().setUp);
    GetParam().close(s());
    // Read after setUp and close, so that only the wheel and keys can account for a difference.
    const engine::Point w = world();
    run("wheel 400 300 2\nkey left\nkey +\nframes 2\n");
    EXPECT_EQ(s().camera.zoomFactor, 1.2);
    EXPECT_EQ(world().x, w.x);
    EXPECT_EQ(world().y, w.y);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopGates,
    ::testing::Values(Shut{"ButtonHeld", "", [](GameState& g) { g.toolbar.buttonHeld = true; }},
                      Shut{"Simulation", "", [](GameState& g) { g.editing.currentTool = SIM_MODE; }},
                      Shut{"NotReady", "", [](GameState& g) { g.scene.isScreenReady = false; }},
                      Shut{"FingerOnTheWorld", "down 1 300 200\n", [](GameState&) {}}),
    [](const ::testing::TestParamInfo<Shut>& info) { return std::string(info.param.name); });

TEST_F(DesktopInput, TheDumpShowsTheFingersThePinchAndThePan) {
    run("down 1 0 300\ndown 2 120 300\nmove 2 144 300\ndump\n");
    std::string out = game.output();
    // The dump is the first line of the output, so parsing stops at the first newline.
    nlohmann::json touch = nlohmann::json::parse(out.substr(0, out.find('\n')))["game"]["touch"];
    EXPECT_EQ(touch["numPreviousTouches"], 2);
    EXPECT_EQ(touch["previousTouches"][1]["id"], 2);
    EXPECT_EQ(touch["previousTouches"][1]["x"], 144);
    EXPECT_EQ(touch["isFocus"], true);
    EXPECT_EQ(touch["multiTouchActive"], true);
    EXPECT_EQ(touch["distance"], 120);
    EXPECT_EQ(touch["zoomReady"], true);
    EXPECT_EQ(touch["gliding"], false);
}

}  // namespace
}  // namespace zorvath::testing
