#include <gtest/gtest.h>

#include <string>

#include "common/Layout.h"
#include "common/Tools.h"
#include "game/touch/Touch.h"
#include "game/view/Zoom.h"
#include "tests/game/TouchScene.h"

namespace zorvath::testing {
namespace {

// Two fingers 120 apart on a line through the sky: at the opening scale 1.2 a finger distance d makes the
// world's scale d / 100.
constexpr double kY = 300;

std::string Finger(const char* what, int finger, double x, double y = kY) {
    return std::string(what) + " " + std::to_string(finger) + " " + std::to_string(x) + " " + std::to_string(y) +
           "\n";
}

class Pinch : public TouchScene {
protected:
    void StartPinch() { run(Finger("down", 1, 0) + Finger("down", 2, 120)); }
    // The world point under a screen point.
    engine::Point WorldPointAt(engine::Point p) const {
        return s_const().world.drawingScreen->contentToLocal(p);
    }
    const GameState& s_const() const { return screen.state(); }
};

TEST_F(Pinch, ScalesTheWorldAboutTheFingersWithinTheLimits) {
    StartPinch();
    ASSERT_TRUE(s().touch.world.distance.has_value());
    EXPECT_EQ(*s().touch.world.distance, 120);
    const engine::Point centreBefore = WorldPointAt({60, kY});

    struct Step {
        double x2;
        double zoom;  // expected afterwards
    };
    // 0.667 and 1.7 themselves are refused, and so is everything beyond them.
    const Step steps[] = {{144, 1.44}, {170, 1.44}, {200, 1.44}, {169, 1.69}, {66.7, 1.69},
                          {50, 1.69},  {80, 0.8},   {66.8, 0.668}};
    for (const Step& step : steps) {
        run(Finger("move", 2, step.x2));
        EXPECT_NEAR(s().camera.zoomFactor, step.zoom, 1e-12) << "finger at " << step.x2;
        EXPECT_EQ(s().world.drawingScreen->xScale, s().camera.zoomFactor);
        EXPECT_EQ(s().world.drawingScreen->yScale, s().camera.zoomFactor);
    }
    run(Finger("move", 2, 144));
    // The world point that lay under the pinch's centre lies under its new centre.
    const engine::Point centreAfter = WorldPointAt({72, kY});
    EXPECT_NEAR(centreAfter.x, centreBefore.x, 1e-9);
    EXPECT_NEAR(centreAfter.y, centreBefore.y, 1e-9);
}

TEST_F(Pinch, TheWorldNeverUncoversAnEdge) {
    StartPinch();
    // Fingers low on the left, closing: the right and bottom edges would come into view.
    run(Finger("up", 1, 0) + Finger("up", 2, 120));
    run(Finger("down", 1, 0, 500) + Finger("down", 2, 120, 500) + Finger("move", 2, 80, 500));
    EXPECT_NEAR(s().camera.zoomFactor, 0.8, 1e-12);
    const engine::Bounds b = image();
    EXPECT_LE(b.xMin, 0);
    EXPECT_LE(b.yMin, 0);
    EXPECT_GE(b.xMax, CONTENT_WIDTH - 1e-9);
    EXPECT_GE(b.yMax, CONTENT_HEIGHT - 1e-9);
}

TEST_F(Pinch, TheBackdropFollowsHalfAStepBehind) {
    StartPinch();
    run(Finger("move", 2, 144));
    // (144 + 120) / 2 against 120: 1.1 times 1.1.
    EXPECT_NEAR(s().world.backgroundGroup->xScale, 1.21, 1e-12);
    EXPECT_NEAR(s().world.backgroundGroup->zoom, 1.21, 1e-12);
    EXPECT_EQ(*s().touch.background.distance, 144);
    run(Finger("move", 2, 144));
    EXPECT_NEAR(s().world.backgroundGroup->xScale, 1.32, 1e-12);
}

TEST_F(Pinch, ThreeFingersDoNotPinch) {
    StartPinch();
    run(Finger("down", 3, 500));
    EXPECT_FALSE(s().touch.multiTouchActive);  // the third finger is a fresh touch
    EXPECT_EQ(s().touch.numPreviousTouches, 3);
    run(Finger("move", 2, 150) + Finger("move", 1, -20) + Finger("move", 3, 520));
    EXPECT_EQ(s().camera.zoomFactor, 1.2);
    EXPECT_EQ(s().world.drawingScreen->xScale, 1.2);

    // Down to two again, the pinch set up at the start is gone with the lifted finger's distance.
    run(Finger("up", 3, 520) + Finger("up", 1, -20));
    EXPECT_EQ(s().touch.numPreviousTouches, 1);
    EXPECT_FALSE(s().touch.world.distance.has_value());
    run(Finger("up", 2, 150));
    EXPECT_FALSE(s().touch.isFocus);
    EXPECT_TRUE(s().touch.previousTouches.empty());
}

TEST_F(Pinch, AFingerThatComesDownDuringAPinchIsRoutedAsAFreshTouch) {
    s().editing.currentTool = STONE_MODE;
    StartPinch();
    run(Finger("down", 3, 300, 200));
    EXPECT_NE(s().editing.blockPreview, nullptr);
}

TEST_F(Pinch, APinchThatInterruptsADragPutsThePieceBackAndLeavesNoTool) {
    s().editing.currentTool = STONE_MODE;
    run("down 1 300 200\nup 1 300 200\n");
    ASSERT_EQ(s().world.brickblocks.size(), 1u);
    const PiecePtr stone = s().world.brickblocks[0];
    const std::size_t undo = s().editing.UndoStack.size();

    run("down 1 300 200\nmove 1 336 236\n");
    ASSERT_EQ(stone->x, 1095);
    run(Finger("down", 2, 700) + Finger("move", 2, 760) + Finger("move", 1, 400) + Finger("up", 1, 400) +
        Finger("up", 2, 760));

    EXPECT_EQ(stone->x, 1065);
    EXPECT_EQ(stone->y, 570);
    EXPECT_TRUE(stone->isVisible);
    EXPECT_TRUE(stone->isValid);
    EXPECT_EQ(s().editing.currentTool, NO_TOOL);
    EXPECT_EQ(s().editing.rotationHandle, nullptr);
    EXPECT_EQ(s().editing.movingPiece, nullptr);
    EXPECT_EQ(s().editing.UndoStack.size(), undo);
    EXPECT_EQ(s().world.brickblocks.size(), 1u);
}

TEST_F(Pinch, TheFingerLeftAfterAPinchNeitherPansNorPlaces) {
    s().editing.currentTool = STONE_MODE;
    StartPinch();
    run(Finger("move", 2, 144) + Finger("up", 2, 144));
    const engine::Point after = world();
    run(Finger("move", 1, 100) + Finger("up", 1, 100));
    EXPECT_EQ(world().x, after.x);
    EXPECT_TRUE(s().world.brickblocks.empty());
    EXPECT_FALSE(s().touch.isFocus);
}

TEST(PinchGeometry, DeltaAndCentreUseTheFirstOtherFinger) {
    TouchMap touches;
    engine::TouchEvent a;
    a.id = 4;
    a.x = 10;
    a.y = 20;
    engine::TouchEvent b;
    b.id = 7;
    b.x = 15;
    b.y = 33;
    touches[a.id] = a;
    touches[b.id] = b;
    EXPECT_EQ(calculateDelta(touches, a).x, 5);
    EXPECT_EQ(calculateDelta(touches, a).y, 13);
    EXPECT_EQ(calculateDelta(touches, b).x, -5);
    // Midpoints rounded down: 12.5 -> 12, 26.5 -> 26.
    EXPECT_EQ(calculateCenter(touches, a).x, 12);
    EXPECT_EQ(calculateCenter(touches, a).y, 26);
    engine::TouchEvent c = a;
    c.id = 9;
    c.x = 0;
    touches[c.id] = c;
    // With three fingers the first other one in id order counts.
    EXPECT_EQ(calculateDelta(touches, c).x, 10);
    EXPECT_EQ(calculateDelta(touches, b).x, -5);
}

}  // namespace
}  // namespace zorvath::testing
