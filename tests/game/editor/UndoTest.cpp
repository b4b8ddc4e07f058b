#include <gtest/gtest.h>

#include "tests/game/BudgetInvariant.h"
#include "tests/game/UndoScene.h"

namespace zorvath {
namespace {

using testing::UndoScene;

TEST_F(UndoScene, PlaceMoveTurnEraseComeBackInFourSteps) {
    const PiecePtr plank = Place(WOOD_MODE, {1500, 600});
    ASSERT_NE(plank, nullptr);
    ASSERT_EQ(plank->x, 1500);
    ASSERT_EQ(plank->y, 607.5);
    EXPECT_EQ(Count(WOOD_MODE), 9);

    Drag({1500, 607.5}, {1440, 570});
    const double movedX = plank->x, movedY = plank->y;
    ASSERT_NE(movedX, 1500);
    // The knob lies on the ring, half the length right of the centre; straight above turns it by -90.
    Drag({movedX + 52.5, movedY}, {movedX, movedY - 80});
    ASSERT_EQ(plank->rotation, -90);
    Pick(DELETE_MODE);
    Tap({movedX + 2, movedY});
    ASSERT_FALSE(plank->isVisible);
    EXPECT_EQ(Count(WOOD_MODE), 10);
    EXPECT_EQ(UndoIds(), (std::vector<int>{1, 1, 1, 1}));

    Undo();  // the erasure
    EXPECT_TRUE(plank->isVisible);
    EXPECT_EQ(plank->rotation, -90);
    EXPECT_EQ(Count(WOOD_MODE), 9);
    Undo();  // the turn
    EXPECT_EQ(plank->rotation, 0);
    EXPECT_EQ(plank->x, movedX);
    EXPECT_EQ(plank->bounds.right - plank->bounds.left, 105);
    Undo();  // the move
    EXPECT_EQ(plank->x, 1500);
    EXPECT_EQ(plank->y, 607.5);
    EXPECT_EQ(plank->bounds.left, 1447.5);
    EXPECT_TRUE(plank->isVisible);
    Undo();  // the placement
    EXPECT_FALSE(plank->isVisible);
    EXPECT_TRUE(plank->removed);
    EXPECT_FALSE(plank->isValid);
    EXPECT_EQ(Count(WOOD_MODE), 10);
    EXPECT_TRUE(s().editing.UndoStack.empty());
    EXPECT_EQ(s().editing.rotationHandle, nullptr);
    // The piece stays in its list until the lists are rebuilt.
    EXPECT_EQ(s().world.lines.size(), 1u);

    const int clicks = Clicks();
    Undo();  // nothing left: only the click
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_EQ(Count(WOOD_MODE), 10);
    EXPECT_FALSE(plank->isVisible);
}

TEST_F(UndoScene, InvalidPlacementUndoneStaysUnselectedAndReturnsItsMaterial) {
    // Across the king.
    const PiecePtr plank = Place(WOOD_MODE, {1200, 645});
    ASSERT_NE(plank, nullptr);
    ASSERT_EQ(plank->isOverlap, true);
    EXPECT_EQ(Count(WOOD_MODE), 9);
    Undo();
    EXPECT_FALSE(plank->isVisible);
    EXPECT_TRUE(plank->removed);
    EXPECT_EQ(Count(WOOD_MODE), 10);
    EXPECT_EQ(s().editing.rotationHandle, nullptr);
    EXPECT_TRUE(s().editing.UndoStack.empty());
    // Choosing a tool now discards nothing more: the material stays as it is.
    Pick(STONE_MODE);
    EXPECT_EQ(Count(WOOD_MODE), 10);
}

TEST_F(UndoScene, UndoLeavesASelectedInvalidPieceWhereItIs) {
    const PiecePtr dropped = Place(WOOD_MODE, {1500, 600});
    const PiecePtr other = Place(WOOD_MODE, {1440, 510});
    // Dropped across the king: blocked, selected, and nothing recorded.
    Drag({1500, 607.5}, {1200, 637.5});
    ASSERT_EQ(dropped->isOverlap, true);
    ASSERT_NE(s().editing.rotationHandle, nullptr);
    const double x = dropped->x, y = dropped->y;

    Undo();  // takes back the newest edit, the other plank's placement
    EXPECT_TRUE(other->removed);
    EXPECT_EQ(s().editing.rotationHandle, nullptr);
    EXPECT_TRUE(dropped->isVisible);
    EXPECT_EQ(dropped->isOverlap, true);
    EXPECT_EQ(dropped->x, x);
    EXPECT_EQ(dropped->y, y);
    EXPECT_EQ(Count(WOOD_MODE), 9);
    EXPECT_EQ(UndoIds(), std::vector<int>{*dropped->id});
}

TEST_F(UndoScene, DiscardOnToolChangeTakesThePlacementOffTheStack) {
    const PiecePtr good = Place(WOOD_MODE, {1500, 600});
    const PiecePtr bad = Place(WOOD_MODE, {1200, 645});
    ASSERT_EQ(bad->isOverlap, true);
    EXPECT_EQ(Count(WOOD_MODE), 8);
    EXPECT_EQ(UndoIds(), (std::vector<int>{1, 2}));

    Pick(STONE_MODE);
    EXPECT_FALSE(bad->isVisible);
    EXPECT_EQ(Count(WOOD_MODE), 9);
    EXPECT_EQ(UndoIds(), std::vector<int>{1});

    Undo();  // acts on the edit before the discarded piece
    EXPECT_TRUE(good->removed);
    EXPECT_FALSE(bad->removed);
    EXPECT_EQ(Count(WOOD_MODE), 10);
    EXPECT_TRUE(s().editing.UndoStack.empty());
}

TEST_F(UndoScene, ErasePlaceWithTheFreedMaterialThenUndoTwice) {
    s().scene.levelData->nStoneBlocks = 1;
    const PiecePtr first = Place(STONE_MODE, {1500, 600});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Count(STONE_MODE), 0);
    Pick(DELETE_MODE);
    Tap({1500, 600});
    ASSERT_FALSE(first->isVisible);
    EXPECT_EQ(Count(STONE_MODE), 1);
    const PiecePtr second = Place(STONE_MODE, {1440, 600});
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Count(STONE_MODE), 0);

    Undo();
    EXPECT_TRUE(second->removed);
    EXPECT_FALSE(second->isVisible);
    EXPECT_EQ(Count(STONE_MODE), 1);
    Undo();
    EXPECT_TRUE(first->isVisible);
    EXPECT_FALSE(first->removed);
    EXPECT_EQ(first->x, 1500);
    EXPECT_EQ(Count(STONE_MODE), 0);
    EXPECT_EQ(UndoIds(), std::vector<int>{*first->id});
}

TEST_F(UndoScene, MoveIntoTheGroundIsUndoneBackWhereItStarted) {
    const PiecePtr block = Place(STONE_MODE, {1500, 600});
    Drag({1500, 600}, {1500, 690});
    ASSERT_FALSE(block->isVisible);
    EXPECT_EQ(Count(STONE_MODE), 6);
    Undo();
    EXPECT_TRUE(block->isVisible);
    EXPECT_EQ(block->x, 1500);
    EXPECT_EQ(block->y, 600);
    EXPECT_EQ(block->bounds.bottom, 630);
    EXPECT_EQ(Count(STONE_MODE), 5);
}

// Two ways a piece used to give its material back twice: once when it went out of sight without a record,
// and again when undo took its placement back.
TEST_F(UndoScene, ABlockedPieceDroppedInTheGroundThenUndoneGivesNoMaterialTwice) {
    const PiecePtr a = Place(STONE_MODE, {1500, 600});
    const PiecePtr b = Place(STONE_MODE, {1545, 600});  // its left half over the first: placed blocked
    ASSERT_EQ(b->isOverlap, true);
    EXPECT_EQ(Count(STONE_MODE), 4);
    Drag({1545, 600}, {1545, 690});  // it never stood clear, so no move is recorded
    ASSERT_FALSE(b->isVisible);
    EXPECT_EQ(Count(STONE_MODE), 5);
    EXPECT_EQ(UndoIds(), (std::vector<int>{*a->id, *b->id}));
    Undo();
    EXPECT_TRUE(b->removed);
    EXPECT_EQ(Count(STONE_MODE), 5);
    EXPECT_TRUE(testing::BudgetHolds(s()));
    Undo();
    EXPECT_EQ(Count(STONE_MODE), 6);
    EXPECT_TRUE(testing::BudgetHolds(s()));
}

TEST_F(UndoScene, APieceLeftBlockedThenErasedThenUndoneGivesNoMaterialTwice) {
    const PiecePtr x = Place(STONE_MODE, {1500, 600});
    const PiecePtr y = Place(STONE_MODE, {1380, 600});
    // Onto the other: blocked, nothing recorded. Taken by its right edge, clear of the other's knob.
    Drag({1520, 600}, {1410, 600});
    ASSERT_EQ(x->isOverlap, true);
    Undo();  // the other's placement; the blocked one stays where it is
    ASSERT_TRUE(y->removed);
    ASSERT_TRUE(x->isVisible);
    EXPECT_EQ(Count(STONE_MODE), 5);
    Pick(DELETE_MODE);
    Tap({1410, 600});  // an overlapping block is erased without a record
    ASSERT_FALSE(x->isVisible);
    EXPECT_EQ(Count(STONE_MODE), 6);
    Undo();
    EXPECT_TRUE(x->removed);
    EXPECT_EQ(Count(STONE_MODE), 6);
    EXPECT_TRUE(s().editing.UndoStack.empty());
    EXPECT_TRUE(testing::BudgetHolds(s()));
}

TEST_F(UndoScene, CtrlZIsTheUndoButton) {
    const PiecePtr block = Place(STONE_MODE, {1500, 600});
    const int clicks = Clicks();
    run("key z");  // without ctrl: nothing
    EXPECT_TRUE(block->isVisible);
    run("key ctrl+z up");  // releases do nothing either
    EXPECT_TRUE(block->isVisible);
    run("key ctrl+z");
    EXPECT_TRUE(block->removed);
    EXPECT_EQ(Count(STONE_MODE), 6);
    EXPECT_EQ(Clicks(), clicks + 1);
}

TEST_F(UndoScene, CtrlZWaitsForTheToolbar) {
    ASSERT_NE(screen.LoadLevel(1, 0), nullptr);  // the opening move again: no toolbar yet
    const int clicks = Clicks();
    run("key ctrl+z");
    EXPECT_EQ(Clicks(), clicks);
    FinishOpeningMove(game);
    run("key ctrl+z");
    EXPECT_EQ(Clicks(), clicks + 1);
}

// A finger on the world keeps the undo button out of reach, so Ctrl+Z waits for it too.
struct HeldFinger {
    const char* what;
    Point from, to;  // world points of the finger
};

class CtrlZHeld : public UndoScene, public ::testing::WithParamInterface<HeldFinger> {};

TEST_P(CtrlZHeld, WaitsUntilTheFingerLifts) {
    const HeldFinger c = GetParam();
    const PiecePtr block = Place(STONE_MODE, {1500, 600});
    run("down 1 " + At(ScreenOf(c.from)) + "\nmove 1 " + At(ScreenOf(c.to)) + "\nkey ctrl+z");
    EXPECT_FALSE(block->removed);
    EXPECT_NE(s().editing.rotationHandle, nullptr);
    run("up 1 " + At(ScreenOf(c.to)) + "\nkey ctrl+z");
    // The edit the finger made went first.
    EXPECT_FALSE(block->removed);
    EXPECT_EQ(block->x, 1500);
    EXPECT_EQ(block->rotation, 0);
}

INSTANTIATE_TEST_SUITE_P(DragAndTurn, CtrlZHeld,
                         ::testing::Values(HeldFinger{"drag", {1500, 600}, {1440, 600}},
                                           // The knob, 100 right of the centre; straight above turns by -90.
                                           HeldFinger{"turn", {1600, 600}, {1500, 510}}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(UndoScene, DumpFollowsTheStack) {
    Place(STONE_MODE, {1500, 600});
    Place(WOOD_MODE, {1440, 520});
    Undo();
    run("dump");
    const nlohmann::json dump = nlohmann::json::parse(game.output());
    EXPECT_EQ(dump["game"]["UndoStack"], nlohmann::json::array({1}));
    EXPECT_EQ(dump["game"]["lines"][0]["removed"], true);
}

}  // namespace
}  // namespace zorvath
