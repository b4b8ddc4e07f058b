/*
 * Taps pieces into the world with the shared editor fixture, then erases them by touch and checks
 * what is left: visibility, the material count, the piece's own undo entries, the stack of ids and
 * the poof. Blocks and planks differ in three ways here: how the finger is matched to them,
 * whether dust appears, and whether an overlapping piece leaves a record.
 */
#include "game/editor/Erase.h"

#include <gtest/gtest.h>

#include "tests/game/EditorFixture.h"

namespace zorvath {
namespace {

using engine::TouchPhase;
using testing::Editor;

class Erasing : public Editor {
protected:
    // Selects the erase tool directly, without the toolbar, and sends a single Began touch. The
    // optional point is where the finger came down, when that differs from where it is now.
    void Erase(Point at, std::optional<Point> cameDown = {}) {
        s().editing.currentTool = DELETE_MODE;
        ErasePiece(screen, Touch(TouchPhase::Began, at, cameDown));
    }
};

TEST_F(Erasing, ABlockGoesInAPoofAndIsRecorded) {
    const PiecePtr stone = Tap(STONE_MODE, {1020, 450});
    const int stones = Count(STONE_MODE);
    // The stone reaches 30 each way from its centre, so this point near its lower right corner is
    // still inside.
    Erase({1040, 470});
    EXPECT_FALSE(stone->isVisible);
    EXPECT_EQ(Count(STONE_MODE), stones + 1);
    EXPECT_EQ(stone->undo, (std::vector<UndoEntry>{{1020, 450, 0, 1}}));
    // The id stands on the stack twice, once for the placement and once for the erasure.
    EXPECT_EQ(UndoIds(), (std::vector<int>{1, 1}));
    EXPECT_EQ(Poofs(), 1);
    ASSERT_EQ(PoofSprites(), 1);
    // Children count from 1, so the index numChildren is the last one, the poof just added.
    const auto* poof = s().world.characterLayer->child(s().world.characterLayer->numChildren()).get();
    EXPECT_EQ(poof->x, 1020);
    EXPECT_EQ(poof->y, 450);
    // It stays in its list, hidden; erasing there again finds nothing.
    EXPECT_EQ(s().world.brickblocks.size(), 1u);
    Erase({1040, 470});
    EXPECT_EQ(Count(STONE_MODE), stones + 1);
    EXPECT_EQ(Poofs(), 1);
}

TEST_F(Erasing, APlankGoesWithoutAPoofAndIsRecorded) {
    const PiecePtr plank = Tap(WOOD_MODE, {1020, 450});  // x 967.5 to 1072.5, y 450 to 465
    const int planks = Count(WOOD_MODE);
    Erase({1020, 458});
    EXPECT_FALSE(plank->isVisible);
    EXPECT_EQ(Count(WOOD_MODE), planks + 1);
    EXPECT_EQ(plank->undo, (std::vector<UndoEntry>{{1020, 457.5, 0, 1}}));
    EXPECT_EQ(UndoIds(), (std::vector<int>{1, 1}));
    EXPECT_EQ(Poofs(), 0);
    EXPECT_EQ(PoofSprites(), 0);
}

TEST_F(Erasing, APlankIsPickedLeftOfAndAboveWhereTheFingerCameDown) {
    const PiecePtr plank = Tap(WOOD_MODE, {1020, 450});
    // Nine screen units are 7.5 world units: a finger just past the right end still takes it, one just
    // inside the left end does not.
    Erase({967.5 + 6, 458});
    // 973.5 less 7.5 is 966, short of the left end at 967.5, so the plank stays.
    EXPECT_TRUE(plank->isVisible);
    EXPECT_FALSE(DeleteLine(screen, Touch(TouchPhase::Began, {967.5 + 6, 458})));
    // Only where the finger came down counts.
    EXPECT_FALSE(DeleteLine(screen, Touch(TouchPhase::Began, {1020, 458}, Point{1020, 600})));
    // The start at 1078.5 less 7.5 is 1071, inside the right end at 1072.5, and 458 less 7.5 is
    // 450.5, just below the top at 450. The plank goes although the finger is now far below it.
    EXPECT_TRUE(DeleteLine(screen, Touch(TouchPhase::Began, {1020, 600}, Point{1072.5 + 6, 458})));
    EXPECT_FALSE(plank->isVisible);
}

TEST_F(Erasing, AnOverlappingBlockLeavesNoRecordButAPlankAlwaysDoes) {
    Tap(STONE_MODE, {1020, 450});
    const PiecePtr overlapping = Tap(STONE_MODE, {1065, 450});
    ASSERT_EQ(overlapping->isOverlap, true);
    const int stones = Count(STONE_MODE);
    // The first stone ends at x 1050, so 1085 lies in the second alone.
    Erase({1085, 450});
    EXPECT_FALSE(overlapping->isVisible);
    EXPECT_EQ(Count(STONE_MODE), stones + 1);
    EXPECT_TRUE(overlapping->undo.empty());
    // The 2 is the placement's entry; the erasure added none.
    EXPECT_EQ(UndoIds(), (std::vector<int>{1, 2}));
    EXPECT_EQ(Poofs(), 1);

    const PiecePtr plank = Tap(WOOD_MODE, {1020, 420});  // into the stone's top
    ASSERT_EQ(plank->isOverlap, true);
    // Right of the first stone's edge at 1050, so no visible block takes the touch before the
    // plank.
    Erase({1060, 428});
    EXPECT_FALSE(plank->isVisible);
    EXPECT_EQ(plank->undo.size(), 1u);
    EXPECT_EQ(UndoIds(), (std::vector<int>{1, 2, 3, 3}));
}

TEST_F(Erasing, ABlockUnderTheFingerComesBeforeAPlank) {
    const PiecePtr plank = Tap(WOOD_MODE, {1020, 480});
    const PiecePtr stone = Tap(STONE_MODE, {1020, 465});  // overlapping the plank
    // This point lies in both pieces, also after the plank's shift of 7.5.
    Erase({1020, 488});
    EXPECT_FALSE(stone->isVisible);
    EXPECT_TRUE(plank->isVisible);
}

}  // namespace
}  // namespace zorvath
