/*
 * Checks what becomes of the selected piece when the selection is discarded or the tool dropped: a
 * piece that overlaps goes, a clear one stays. Stones are 60 wide, so centres at x 1020 and 1050
 * overlap, while 1200 is clear.
 */
#include "game/editor/Discard.h"

#include <gtest/gtest.h>

#include "game/editor/SelectionHandle.h"
#include "tests/game/EditorFixture.h"

namespace zorvath {
namespace {

using testing::Editor;
using Discarding = Editor;

TEST_F(Discarding, OnlyAnOverlappingSelectionIsDiscarded) {
    const PiecePtr good = Tap(STONE_MODE, {1020, 450});
    RemoveOverlapped(screen);
    EXPECT_TRUE(good->isVisible);
    EXPECT_EQ(s().editing.rotationHandle->obj, good);

    // Read before the tap, so that equality below shows the discarded stone no longer counted.
    const int stones = Count(STONE_MODE);
    const PiecePtr bad = Tap(STONE_MODE, {1050, 450});
    RemoveOverlapped(screen);
    EXPECT_FALSE(bad->isVisible);
    EXPECT_EQ(Count(STONE_MODE), stones);
    // Its placement goes with it.
    EXPECT_EQ(UndoIds(), (std::vector<int>{1}));
    EXPECT_EQ(s().editing.rotationHandle, nullptr);
    // One in total, so the earlier call that kept the good stone made none.
    EXPECT_EQ(Poofs(), 1);
}

TEST_F(Discarding, APieceWithAHistoryStaysOnTheStack) {
    Tap(STONE_MODE, {1020, 450});
    const PiecePtr moved = Tap(STONE_MODE, {1200, 450});
    Drag(1, {1200, 540});
    Drag(1, {1050, 450});
    // An unset isOverlap fails here as well as a false one.
    ASSERT_EQ(moved->isOverlap, true);
    RemoveOverlapped(screen);
    EXPECT_FALSE(moved->isVisible);
    EXPECT_EQ(UndoIds(), (std::vector<int>{1, 2, 2}));
}

TEST_F(Discarding, UnselectingDropsTheToolAndTheSelection) {
    const PiecePtr good = Tap(STONE_MODE, {1020, 450});
    // Set by hand, so that the check for NO_TOOL below proves a reset.
    s().editing.previousTool = STONE_MODE;
    unselectTool(screen);
    EXPECT_EQ(s().editing.currentTool, NO_TOOL);
    EXPECT_EQ(s().editing.previousTool, NO_TOOL);
    EXPECT_EQ(s().editing.rotationHandle, nullptr);
    EXPECT_TRUE(good->isVisible);

    const PiecePtr bad = Tap(STONE_MODE, {1050, 450});
    unselectTool(screen);
    EXPECT_FALSE(bad->isVisible);
    EXPECT_EQ(UndoIds(), (std::vector<int>{1}));
}

}  // namespace
}  // namespace zorvath
