#include "game/editor/Turn.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/editor/SelectionHandle.h"
#include "tests/game/EditorFixture.h"

namespace zorvath {
namespace {

using engine::TouchPhase;
using testing::Editor;
using Turning = Editor;

TEST_F(Turning, TheFingersAngleAroundThePieceSteppedDownTo15) {
    struct Case {
        Point finger;  // about a brick at (1020, 450)
        double angle;
        double width, height;  // of the outline afterwards
    };
    const Case cases[] = {
        {{1020, 540}, -270, 30, 90},  // straight below: a quarter turn clockwise
        {{1110, 435}, -15, 0, 0},     // a little above the right
        {{1110, 465}, -360, 90, 30},  // a little below the right: just short of a full turn back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        const PiecePtr brick = Tap(MUD_MODE, {1020, 450});
        const auto before = s().editing.rotationHandle->child(1);
        RotateObject(screen, Touch(TouchPhase::Began, {1120, 450}));
        RotateObject(screen, Touch(TouchPhase::Moved, c.finger));
        EXPECT_EQ(brick->rotation, c.angle);
        EXPECT_EQ(s().editing.rotationHandle->theta, c.angle);
        if (c.width > 0) {
            EXPECT_NEAR(brick->bounds.right - brick->bounds.left, c.width, 1e-9);
            EXPECT_NEAR(brick->bounds.bottom - brick->bounds.top, c.height, 1e-9);
        }
        // The outline drawing is made anew; the knob sits on the ring towards the finger.
        EXPECT_NE(s().editing.rotationHandle->child(1), before);
        const double a = std::atan2(c.finger.y - 450, c.finger.x - 1020);
        EXPECT_NEAR(s().editing.rotationHandle->knob->x, 100 * std::cos(a), 1e-9);
        EXPECT_NEAR(s().editing.rotationHandle->knob->y, 100 * std::sin(a), 1e-9);
        brick->isVisible = false;
    }
}

TEST_F(Turning, ThePieceFollowsTheFingerFromItsAngleWhenTheHandleWasMade) {
    const PiecePtr brick = Tap(MUD_MODE, {1020, 450});
    RotateObject(screen, Touch(TouchPhase::Began, {1120, 450}));
    RotateObject(screen, Touch(TouchPhase::Moved, {1020, 540}));
    RotateObject(screen, Touch(TouchPhase::Moved, {1110, 435}));
    EXPECT_EQ(brick->rotation, -15);
    EXPECT_EQ(s().editing.rotationHandle->theta, -15);
}

TEST_F(Turning, AClearTurnIsAlwaysRecorded) {
    const PiecePtr brick = Tap(MUD_MODE, {1020, 450});
    // Grabbed and let go without a move: the angle is the same, and still recorded.
    RotateObject(screen, Touch(TouchPhase::Began, {1120, 450}));
    RotateObject(screen, Touch(TouchPhase::Ended, {1120, 450}));
    EXPECT_EQ(brick->undo, (std::vector<UndoEntry>{{1020, 450, 0, 1}}));
    EXPECT_EQ(UndoIds(), (std::vector<int>{1, 1}));
    EXPECT_EQ(brick->isOverlap, false);
    // The knob's grab box shrinks to 30 about the knob.
    EXPECT_EQ(s().editing.knobHitBox, (KnobHitBox{1105, 1135, 435, 465}));

    Turn({1020, 540});
    EXPECT_EQ(brick->rotation, -270);
    EXPECT_EQ(brick->undo.back(), (UndoEntry{1020, 450, 0, 1}));
    EXPECT_EQ(UndoIds(), (std::vector<int>{1, 1, 1}));
    // The box follows the knob, now straight below.
    EXPECT_NEAR(s().editing.knobHitBox->left, 1005, 1e-9);
    EXPECT_NEAR(s().editing.knobHitBox->top, 535, 1e-9);
    EXPECT_EQ(s().editing.rotationHandle->theta, -270);
}

TEST_F(Turning, ABlockedTurnKeepsItsAngleMarkedAndRecordsNothing) {
    Tap(STONE_MODE, {1020, 450});
    const PiecePtr brick = Tap(MUD_MODE, {1020, 510});
    RotateObject(screen, Touch(TouchPhase::Began, {1120, 510}));
    RotateObject(screen, Touch(TouchPhase::Moved, {1020, 600}));
    EXPECT_EQ(RingFill(), RING_TURN_BLOCKED);
    RotateObject(screen, Touch(TouchPhase::Ended, {1020, 600}));
    EXPECT_EQ(brick->rotation, -270);
    EXPECT_EQ(brick->isOverlap, true);
    EXPECT_TRUE(brick->undo.empty());
    EXPECT_EQ(UndoIds(), (std::vector<int>{1, 2}));
    // A fresh handle: knob back at the right, theta 0, the blocked fill.
    EXPECT_EQ(s().editing.rotationHandle->obj, brick);
    EXPECT_EQ(s().editing.rotationHandle->theta, 0);
    EXPECT_EQ(s().editing.rotationHandle->knob->x, 100);
    EXPECT_EQ(RingFill(), RING_TURN_BLOCKED);

    // Turned level again from straight above, it is clear; the record holds the angle from before it was
    // overlapping.
    Turn({1020, 420});
    EXPECT_EQ(brick->rotation, -360);
    EXPECT_EQ(brick->isOverlap, false);
    EXPECT_EQ(brick->undo, (std::vector<UndoEntry>{{1020, 510, 0, 1}}));
}

TEST_F(Turning, ATurnOnlyIntoTheGroundGoesBackToItsAngle) {
    const PiecePtr brick = Tap(MUD_MODE, {1020, 675});
    RotateObject(screen, Touch(TouchPhase::Began, {1120, 675}));
    RotateObject(screen, Touch(TouchPhase::Moved, {1020, 765}));
    EXPECT_EQ(brick->rotation, -270);
    EXPECT_EQ(RingFill(), RING_TURN_BLOCKED);
    RotateObject(screen, Touch(TouchPhase::Ended, {1020, 765}));
    EXPECT_EQ(brick->rotation, 0);
    EXPECT_EQ(brick->bounds.right - brick->bounds.left, 90);
    EXPECT_EQ(brick->isOverlap, false);
    EXPECT_TRUE(brick->undo.empty());
    EXPECT_EQ(UndoIds(), (std::vector<int>{1}));
    EXPECT_EQ(s().editing.rotationHandle->theta, 0);
    EXPECT_EQ(RingFill(), RING_FILL);

    // Put back by the dispatcher after an interrupted turn.
    brick->rotation = 45;
    RotateObjectToOriginalAngle(*brick);
    EXPECT_EQ(brick->rotation, 0);
    EXPECT_EQ(brick->bounds.bottom, 690);
}

}  // namespace
}  // namespace zorvath
