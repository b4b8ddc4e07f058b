#include "game/editor/Drag.h"

#include <gtest/gtest.h>

#include "game/editor/Discard.h"
#include "game/editor/SelectionHandle.h"
#include "tests/game/EditorFixture.h"

namespace zorvath {
namespace {

using engine::TouchPhase;
using testing::Editor;
using Dragging = Editor;

TEST_F(Dragging, AClearDropIsRecordedAndTheOutlineFollows) {
    const PiecePtr plank = Tap(WOOD_MODE, {1020, 450});
    WorldTouch began = Touch(TouchPhase::Began, {1020, 450});
    began.index = plankIndexOffset + 0;
    MoveObject(screen, began);
    EXPECT_EQ(s().editing.movingPiece, plank);
    EXPECT_FALSE(plank->isValid);
    EXPECT_FALSE(plank->isNew);
    EXPECT_EQ(plank->origX, 1020);
    EXPECT_EQ(plank->origY, 457.5);

    // A dragged plank sits half its thickness right of and below the finger's grid point.
    MoveObject(screen, Touch(TouchPhase::Moved, {1080, 480}));
    EXPECT_EQ(plank->x, 1087.5);
    EXPECT_EQ(plank->y, 487.5);
    EXPECT_EQ(plank->bounds.left, 1035);
    EXPECT_EQ(plank->bounds.top, 480);
    EXPECT_EQ(plank->bounds.polygons[0][2].x, 1140);
    EXPECT_EQ(s().editing.rotationHandle->x, 1087.5);
    EXPECT_EQ(RingFill(), RING_CLEAR);
    // Over the king the ring turns red.
    MoveObject(screen, Touch(TouchPhase::Moved, {1200, 645}));
    EXPECT_EQ(RingFill(), RING_BLOCKED);
    MoveObject(screen, Touch(TouchPhase::Moved, {1080, 480}));

    MoveObject(screen, Touch(TouchPhase::Ended, {1080, 480}));
    EXPECT_EQ(s().editing.movingPiece, nullptr);
    EXPECT_TRUE(plank->isValid);
    EXPECT_EQ(plank->isOverlap, false);
    EXPECT_EQ(plank->undo, (std::vector<UndoEntry>{{1020, 457.5, 0, 1}}));
    EXPECT_EQ(UndoIds(), (std::vector<int>{1, 1}));
    EXPECT_EQ(s().editing.rotationHandle->obj, plank);
    EXPECT_EQ(s().editing.knobHitBox, (KnobHitBox{1087.5 + 52.5 - 30, 1087.5 + 52.5 + 30, 457.5, 517.5}));
}

TEST_F(Dragging, ABlockIsCentredOnTheGridPointAndNeverBlocksItself) {
    const PiecePtr stone = Tap(STONE_MODE, {1020, 450});
    Drag(0, {1035, 450});
    EXPECT_EQ(stone->x, 1035);
    EXPECT_EQ(stone->y, 450);
    EXPECT_EQ(stone->isOverlap, false);
    ASSERT_EQ(stone->undo.size(), 1u);
    // A drag that ends where it began records nothing.
    Drag(0, {1035, 450});
    EXPECT_EQ(stone->undo.size(), 1u);
    EXPECT_EQ(UndoIds(), (std::vector<int>{1, 1}));
}

TEST_F(Dragging, ABlockedDropStaysSelectedUntilTheSelectionGoes) {
    Tap(STONE_MODE, {1020, 450});
    const PiecePtr moved = Tap(STONE_MODE, {1200, 450});
    const int stones = Count(STONE_MODE);
    Drag(1, {1050, 450});
    EXPECT_EQ(moved->x, 1050);
    EXPECT_EQ(moved->isOverlap, true);
    EXPECT_TRUE(moved->isValid);
    EXPECT_TRUE(moved->isVisible);
    EXPECT_TRUE(moved->undo.empty());
    EXPECT_EQ(UndoIds(), (std::vector<int>{1, 2}));
    EXPECT_EQ(s().editing.rotationHandle->obj, moved);
    EXPECT_EQ(RingFill(), RING_TURN_BLOCKED);

    // Dragged on while overlapping, it remembers where its last good drag started.
    Drag(1, {1065, 450});
    EXPECT_EQ(moved->origX, 1200);
    EXPECT_EQ(moved->origY, 450);
    MoveObjectToOriginalPos(*moved);
    EXPECT_EQ(moved->x, 1200);
    EXPECT_EQ(moved->bounds.left, 1170);
    Drag(1, {1050, 450});

    // Letting go of the selection discards it: a quick poof, the material back, the placement forgotten.
    RemoveOverlapped(screen);
    EXPECT_FALSE(moved->isVisible);
    EXPECT_EQ(Count(STONE_MODE), stones + 1);
    EXPECT_EQ(UndoIds(), (std::vector<int>{1}));
    EXPECT_EQ(s().editing.rotationHandle, nullptr);
    EXPECT_EQ(Poofs(), 1);
    EXPECT_EQ(PoofSprites(), 1);
    game.waitMs(300);
    EXPECT_EQ(PoofSprites(), 0);
}

TEST_F(Dragging, ADropInTheGroundHidesThePieceButRecordsTheMove) {
    const PiecePtr stone = Tap(STONE_MODE, {1020, 450});
    const int stones = Count(STONE_MODE);
    Drag(0, {1020, 690});
    EXPECT_FALSE(stone->isVisible);
    EXPECT_TRUE(stone->isValid);
    EXPECT_EQ(Count(STONE_MODE), stones + 1);
    EXPECT_EQ(stone->undo, (std::vector<UndoEntry>{{1020, 450, 0, 1}}));
    EXPECT_EQ(UndoIds(), (std::vector<int>{1, 1}));
    EXPECT_EQ(s().editing.rotationHandle, nullptr);
    EXPECT_EQ(s().editing.movingPiece, nullptr);
    EXPECT_EQ(Poofs(), 1);

    // In the ground and on another piece at once: hidden, and nothing recorded.
    Tap(STONE_MODE, {1200, 450});
    const PiecePtr buried = Tap(STONE_MODE, {990, 450});
    Drag(2, {1200, 465});
    EXPECT_EQ(buried->isOverlap, true);
    // Onto the noble's feet and into the ground.
    Drag(2, {1170, 690});
    EXPECT_FALSE(buried->isVisible);
    EXPECT_TRUE(buried->undo.empty());
}

}  // namespace
}  // namespace zorvath
