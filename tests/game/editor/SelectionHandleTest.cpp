/*
 * Checks the handle drawn around a selected piece: an outline, a ring and a knob, grouped about
 * the piece's centre. Placing a piece by tap makes the handle, which lives in the editing state
 * beside a separate hit box for the knob in world coordinates. Both must change together, since
 * touches are tested against the box and not the drawn knob.
 */
#include "game/editor/SelectionHandle.h"

#include <gtest/gtest.h>

#include "engine/scene/Shapes.h"
#include "tests/game/EditorFixture.h"

namespace zorvath {
namespace {

using testing::Editor;
using SelectionHandle = Editor;

TEST_F(SelectionHandle, APlankOf165HasItsKnobWhereItsRingMeetsTheRight) {
    // The length has to be set before the tap, because the plank is made with it.
    s().toolbar.pieceLength = MEDIUM_PLANK_LENGTH;
    const PiecePtr plank = Tap(WOOD_MODE, {1020, 450});
    ASSERT_EQ(plank->y, 457.5);
    const RotationHandle& handle = *s().editing.rotationHandle;
    EXPECT_EQ(handle.obj, plank);
    EXPECT_EQ(handle.theta, 0);
    EXPECT_EQ(handle.x, 1020);
    EXPECT_EQ(handle.y, 457.5);
    // Half of the plank's length of 165.
    EXPECT_EQ(handle.ring->radius, 82.5);
    EXPECT_EQ(handle.knob->x, 82.5);
    EXPECT_EQ(handle.knob->y, 0);
    // The knob keeps its size on screen.
    EXPECT_DOUBLE_EQ(handle.knob->radius, 30 / 1.2);
    // The knob's centre is at 1020 + 82.5 = 1102.5 and the box reaches 30 to each side, a little
    // more than the drawn radius of 25.
    EXPECT_EQ(s().editing.knobHitBox, (KnobHitBox{1072.5, 1132.5, 427.5, 487.5}));

    struct Probe {
        double x, y;
        bool on;
    };
    // Strictly inside only.
    const Probe probes[] = {{1102.5, 457.5, true}, {1073, 428, true}, {1132, 487, true}, {1072.5, 457.5, false},
                            {1132.5, 457.5, false}, {1102.5, 427.5, false}, {1102.5, 487.5, false}};
    for (const Probe& p : probes) EXPECT_EQ(isPointInRotationHandle(s(), p.x, p.y), p.on) << p.x << ", " << p.y;
}

TEST_F(SelectionHandle, OutlineRingAndKnobInThatOrderOnTopOfTheWorld) {
    const PiecePtr brick = Tap(MUD_MODE, {1020, 450});
    const RotationHandle& handle = *s().editing.rotationHandle;
    // The last child is drawn on top, so the handle covers the pieces in the world.
    EXPECT_EQ(s().world.drawingScreen->child(s().world.drawingScreen->numChildren()).get(), &handle);
    ASSERT_EQ(handle.numChildren(), 3);
    EXPECT_EQ(handle.child(2), handle.ring);
    EXPECT_EQ(handle.child(3), handle.knob);
    // The outline drawing: the brick's four edges closed, about the handle's origin.
    const auto* drawing = dynamic_cast<const engine::Group*>(handle.child(1).get());
    ASSERT_NE(drawing, nullptr);
    const auto* outline = dynamic_cast<const engine::Line*>(drawing->child(1).get());
    ASSERT_NE(outline, nullptr);
    // Four corners and the first one again, which closes the line.
    ASSERT_EQ(outline->points.size(), 5u);
    // The brick is 90 by 30, so its corners lie 45 and 15 from the centre; point 2 is the one
    // opposite point 0.
    EXPECT_EQ(outline->points[0].x, -45);
    EXPECT_EQ(outline->points[0].y, -15);
    EXPECT_EQ(outline->points[2].x, 45);
    EXPECT_EQ(outline->points[2].y, 15);

    EXPECT_EQ(handle.ring->strokeWidth, 4);
    EXPECT_EQ(handle.ring->strokeColor, RING_STROKE);
    // A piece placed clear shows the plain fill; only the preview was green.
    EXPECT_EQ(handle.ring->fillColor, RING_FILL);
    EXPECT_EQ(handle.knob->strokeWidth, 4);
    EXPECT_EQ(handle.knob->strokeColor, (engine::Color{0, 200, 200, 150}));
    EXPECT_EQ(handle.knob->fillColor, (engine::Color{10, 20, 80, 50}));
}

// Unlike a plank's, a block's ring ignores the piece's size: the knob is at 1020 + 100 = 1120, and
// the box runs from 1090 to 1150.
TEST_F(SelectionHandle, EveryBlockGetsARingOf100) {
    // Gives the level a spire to place.
    s().scene.levelData->nSpires = 1;
    for (Tool tool : {MUD_MODE, SPIRE_MODE, ARCH_MODE}) {
        const PiecePtr block = Tap(tool, {1020, 450});
        EXPECT_EQ(s().editing.rotationHandle->ring->radius, 100) << int(tool);
        EXPECT_EQ(s().editing.knobHitBox, (KnobHitBox{1090, 1150, 420, 480})) << int(tool);
        // Hidden pieces block nothing, so the next block can go on the same spot.
        block->isVisible = false;
    }
}

TEST_F(SelectionHandle, OneAtATimeAndRemovingForgetsTheKnob) {
    Tap(STONE_MODE, {1020, 450});
    // Keeps hold of the first handle, so that it can still be asked whether it was removed once
    // the second has taken its place.
    const auto first = s().editing.rotationHandle;
    const PiecePtr second = Tap(STONE_MODE, {1200, 450});
    EXPECT_TRUE(first->isRemoved());
    EXPECT_EQ(s().editing.rotationHandle->obj, second);

    RemoveRotationHandle(s());
    EXPECT_EQ(s().editing.rotationHandle, nullptr);
    EXPECT_FALSE(s().editing.knobHitBox.has_value());
    // 1200 + 100 is the middle of the second stone's old knob box; without a box no point counts
    // as on the knob.
    EXPECT_FALSE(isPointInRotationHandle(s(), 1300, 450));
    // Nothing to move or colour without a handle.
    UpdateRotationHandle(s());
    // Both calls must do nothing when no piece is selected, and must not bring a hit box back.
    SetRingFill(s(), RING_BLOCKED);
    EXPECT_FALSE(s().editing.knobHitBox.has_value());
}

}  // namespace
}  // namespace zorvath
