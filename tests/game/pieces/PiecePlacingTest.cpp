/*
 * Drives the placing tools through an editor and checks what a tap leaves behind: the piece with
 * its outline and pictures, the material counter, the undo stack, the id counter and the ring's
 * colour. A touch that begins creates a preview with its rotation handle, and lifting the finger
 * settles it. In the ground it is refused silently, with nothing of its kind left it is refused
 * with a shortage notice, and otherwise it is placed and consumed, with the ring red if something
 * is in its way.
 */
#include <gtest/gtest.h>


#include "engine/scene/Shapes.h"
#include "game/editor/Placement.h"
#include "game/editor/SelectionHandle.h"
#include "tests/game/EditorFixture.h"
#include "tests/support/ScreenshotCheck.h"

namespace zorvath {
namespace {

using engine::Image;
using engine::TouchPhase;
using testing::Editor;
using testing::ExpectScreenshotShows;

// One expected placement. The four sides are the outline's extent in world coordinates, while
// width and height are the size of the pictures, which are listed in child order with the visible
// one first.
struct Placed {
    Tool tool;
    double length;  // plank length chosen; 0 for blocks
    Point centre;   // from the grid point (1020, 450)
    // A plank of length 105 centred on x 1020 reaches 52.5 to either side, hence 967.5 to 1072.5.
    double left, top, right, bottom;
    std::vector<std::string> pictures;
    double width, height;
};

// Planks come down half their thickness below the grid point, so their top edge lies on the grid line.
const Placed kPlaced[] = {
    {WOOD_MODE, 105, {1020, 457.5}, 967.5, 450, 1072.5, 465, {"Log.png", "Log_crack.png"}, 105, 15},
    {COLUMN_MODE, 165, {1020, 457.5}, 937.5, 450, 1102.5, 465, {"StoneWall.png", "StoneWall_crack.png"}, 165, 15},
    {WOOD_MODE, 225, {1020, 457.5}, 907.5, 450, 1132.5, 465, {"Log.png", "Log_crack.png"}, 225, 15},
    {MUD_MODE, 0, {1020, 450}, 975, 435, 1065, 465, {"Mudbrick_normal.png", "Mudbrick_cracked.png"}, 90, 30},
    {STONE_MODE, 0, {1020, 450}, 990, 420, 1050, 480,
     {"Stone_normal.png", "Stone_1shot.png", "Stone_2shot.png", "Stone_3shot.png"}, 60, 60},
    {BARREL_MODE, 0, {1020, 450}, 990, 420, 1050, 480,
     {"Gfx_Barrel_normal.png", "Gfx_Barrel_Cracked.png", "Gfx_Barrel_Broken.png"}, 60, 60},
    {ARCH_MODE, 0, {1020, 450}, 930, 420, 1110, 480,
     {"Gfx_StoneArch_normal.png", "Gfx_StoneArch_cracked.png", "Gfx_StoneArch_Broken.png"}, 180, 60},
    {SPIRE_MODE, 0, {1020, 450}, 975, 390, 1065, 510,
     {"Gfx_Spire_Normal.png", "Gfx_Spire_Cracked.png", "Gfx_Spire_Broken.png"}, 90, 120},
};

class PiecePlacing : public Editor {
protected:
    void SetUp() override {
        Editor::SetUp();
        // The tests place barrels and spires, so both are put in stock here whatever the level
        // offers.
        s().scene.levelData->nBarrels = 2;
        s().scene.levelData->nSpires = 2;
    }
};

TEST_F(PiecePlacing, EachTypeLandsOnTheGridWithItsOutlineAndPictures) {
    for (const Placed& c : kPlaced) {
        SCOPED_TRACE(c.pictures.front());
        // Blocks have a fixed size, so for them the toolbar just gets some valid plank length.
        s().toolbar.pieceLength = c.length == 0 ? SMALL_PLANK_LENGTH : c.length;
        const int before = Count(c.tool);
        const PiecePtr piece = Tap(c.tool, {1020, 450});
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(ToolPlacing(piece->lineType), c.tool);
        EXPECT_EQ(piece->x, c.centre.x);
        EXPECT_EQ(piece->y, c.centre.y);
        EXPECT_EQ(piece->rotation, 0);
        EXPECT_EQ(piece->bounds.left, c.left);
        EXPECT_EQ(piece->bounds.top, c.top);
        EXPECT_EQ(piece->bounds.right, c.right);
        EXPECT_EQ(piece->bounds.bottom, c.bottom);
        EXPECT_EQ(Count(c.tool), before - 1);
        EXPECT_TRUE(piece->isValid);
        EXPECT_TRUE(piece->isVisible);
        EXPECT_TRUE(piece->undo.empty());
        // On a piece placed clear of everything the flag stays unset; it is not set to false. A
        // blocked piece holds true.
        EXPECT_FALSE(piece->isOverlap.has_value());
        // Planks and columns go into their layer, blocks into theirs; the ring shows the new piece.
        const bool block = IsBlockType(piece->lineType);
        EXPECT_EQ(piece->parent(), (block ? s().world.blockLayer : s().world.plankLayer).get());
        EXPECT_EQ(s().editing.rotationHandle->obj, piece);
        // A plank's ring follows its length, 52.5 for a plank of 105, while blocks share a radius
        // of 100 and leave radi empty.
        EXPECT_EQ(s().editing.rotationHandle->ring->radius, block ? 100 : c.length / 2);
        EXPECT_EQ(piece->radi, block ? std::nullopt : std::optional<double>(c.length / 2));
        ASSERT_EQ(piece->numChildren(), int(c.pictures.size()));
        // Children count from 1 but the expected names from 0, hence the i - 1 below.
        for (int i = 1; i <= piece->numChildren(); ++i) {
            const auto* picture = dynamic_cast<const Image*>(piece->child(i).get());
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->file, c.pictures[std::size_t(i - 1)]);
            EXPECT_EQ(picture->width, c.width);
            EXPECT_EQ(picture->height, c.height);
            EXPECT_EQ(picture->isVisible, i == 1);
        }
        // The preview is gone; erase the piece again so that the next one has room.
        EXPECT_EQ(s().editing.plankPreview, nullptr);
        EXPECT_EQ(s().editing.blockPreview, nullptr);
        // A hidden piece no longer blocks the grid point, which the next case uses again; left
        // visible, it would make that piece overlap. It does stay in its list, so the sizes
        // checked after the loop include the hidden pieces.
        piece->isVisible = false;
    }
    // Blocks and planks keep separate lists, in placement order.
    EXPECT_EQ(s().world.lines.size(), 3u);
    EXPECT_EQ(s().world.brickblocks.size(), 5u);
}

// A quarter turn swaps the arch's 180 by 60 extent, and the tolerance takes up the rounding of the
// rotation. The outline keeps its four polygons.
TEST_F(PiecePlacing, ATurnedArchStandsSixtyWideAndOneHundredEightyHigh) {
    const PiecePtr arch = CreateStone_MudBlock1(1020, 450, PieceType::Arch, 90);
    EXPECT_NEAR(arch->bounds.right - arch->bounds.left, 60, 1e-9);
    EXPECT_NEAR(arch->bounds.bottom - arch->bounds.top, 180, 1e-9);
    EXPECT_EQ(arch->bounds.polygons.size(), 4u);
}

TEST_F(PiecePlacing, ThePreviewShowsTheVerdictWhileTheFingerIsDown) {
    s().editing.currentTool = STONE_MODE;
    // The handler is called one phase at a time here, because Tap would not let the test look at
    // the preview before the finger lifts.
    HandleStone_MudBlock(screen, Touch(TouchPhase::Began, {1020, 450}));
    ASSERT_NE(s().editing.blockPreview, nullptr);
    EXPECT_TRUE(s().editing.blockPreview->isNew);
    // A piece gets its id when it is placed, not as a preview, so a refused preview uses up no
    // number.
    EXPECT_FALSE(s().editing.blockPreview->id.has_value());
    EXPECT_EQ(s().editing.blockPreview->parent(), s().world.drawingScreen.get());
    EXPECT_EQ(s().editing.rotationHandle->obj, s().editing.blockPreview);
    EXPECT_EQ(RingFill(), RING_CLEAR);
    // A finger that moves changes nothing; lifting places the block.
    HandleStone_MudBlock(screen, Touch(TouchPhase::Moved, {1080, 450}));
    EXPECT_EQ(s().editing.blockPreview->x, 1020);
    // The finger lifts at x 1080, but the block lands at 1020, where the touch began.
    HandleStone_MudBlock(screen, Touch(TouchPhase::Ended, {1080, 450}));
    ASSERT_EQ(s().world.brickblocks.size(), 1u);
    EXPECT_EQ(s().world.brickblocks[0]->x, 1020);

    // Over the king the ring is red from the start.
    HandleStone_MudBlock(screen, Touch(TouchPhase::Began, {1200, 660}));
    EXPECT_EQ(RingFill(), RING_BLOCKED);
}

// The ground's top is at y 690 here: a stone centred on 660 reaches down to exactly 690 and rests.
// Centred on 675 it reaches 705, 15 units in. The plank at 690 lies from 690 to 705, and the arch
// from 660 to 720.
TEST_F(PiecePlacing, APreviewInTheGroundIsRefusedSilently) {
    struct Case {
        Tool tool;
        Point grid;
    };
    // A stone one unit deeper than resting would not matter on the grid: 15 deeper is in.
    for (const Case& c : {Case{STONE_MODE, {1020, 675}}, Case{WOOD_MODE, {1020, 690}}, Case{ARCH_MODE, {1020, 690}}}) {
        SCOPED_TRACE(int(c.tool));
        const int before = Count(c.tool);
        EXPECT_EQ(Tap(c.tool, c.grid), nullptr);
        EXPECT_EQ(Count(c.tool), before);
        EXPECT_FALSE(ShortageShown());
        EXPECT_EQ(s().editing.nextPieceId, 1);
        EXPECT_TRUE(s().editing.UndoStack.empty());
        EXPECT_EQ(s().editing.plankPreview, nullptr);
        EXPECT_EQ(s().editing.blockPreview, nullptr);
        // Refusal also takes away the handle that came with the preview, so nothing stays
        // selected.
        EXPECT_EQ(s().editing.rotationHandle, nullptr);
    }
    // Even with nothing left of the kind, the ground answers first.
    s().scene.levelData->nStoneBlocks = 0;
    EXPECT_EQ(Tap(STONE_MODE, {1020, 675}), nullptr);
    EXPECT_FALSE(ShortageShown());
    // A stone resting on the ground is placed.
    s().scene.levelData->nStoneBlocks = 1;
    EXPECT_NE(Tap(STONE_MODE, {1020, 660}), nullptr);
}

TEST_F(PiecePlacing, WithNothingLeftTheShortageShowsAndNothingIsPlaced) {
    s().scene.levelData->nMudBricks = 0;
    // Compared after the tap to show that the refused preview has left the drawing screen and
    // nothing else was added to it.
    const int children = s().world.drawingScreen->numChildren();
    EXPECT_EQ(Tap(MUD_MODE, {1020, 450}), nullptr);
    EXPECT_TRUE(ShortageShown());
    EXPECT_EQ(Count(MUD_MODE), 0);
    EXPECT_TRUE(s().world.brickblocks.empty());
    EXPECT_EQ(s().editing.blockPreview, nullptr);
    EXPECT_EQ(s().world.drawingScreen->numChildren(), children);
    EXPECT_EQ(s().editing.nextPieceId, 1);

    // Unlimited material places the piece anyway, the counter going below 0.
    globals.infiniteMaterial = true;
    EXPECT_NE(Tap(MUD_MODE, {1020, 450}), nullptr);
    EXPECT_EQ(Count(MUD_MODE), -1);
}

TEST_F(PiecePlacing, ABlockedPieceIsPlacedConsumedAndLeftSelectedInRed) {
    const PiecePtr first = Tap(STONE_MODE, {1020, 450});
    struct Case {
        const char* what;
        Tool tool;
        Point grid;
    };
    // The plank lies from y 435 to 450, inside the first stone's 420 to 480. The brick is 90 wide
    // and covers x 330 to 420.
    const Case cases[] = {
        {"on another piece", WOOD_MODE, {1020, 435}},
        {"on a figure", STONE_MODE, {1140, 660}},
        {"across the restrict line", MUD_MODE, {375, 450}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = Count(c.tool);
        const PiecePtr piece = Tap(c.tool, c.grid);
        // Unlike the ground, these obstacles do not refuse the piece: it uses up material, goes on
        // the undo stack and stays visible, marked only by its flag and the red ring.
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(Count(c.tool), before - 1);
        EXPECT_EQ(piece->isOverlap, true);
        EXPECT_EQ(s().editing.rotationHandle->obj, piece);
        EXPECT_EQ(RingFill(), RING_BLOCKED);
        EXPECT_EQ(s().editing.UndoStack.back(), piece);
        EXPECT_TRUE(piece->isVisible);
    }
    // Only the newcomer is flagged; the stone it was put on keeps its flag unset.
    EXPECT_FALSE(first->isOverlap.has_value());
}

TEST_F(PiecePlacing, IdsCountUpFromOneAndEachPlacementIsRecorded) {
    for (double x : {960.0, 1080.0, 1200.0}) Tap(WOOD_MODE, {x, 450});
    ASSERT_EQ(s().world.lines.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s().world.lines[std::size_t(i)]->id, i + 1);
    // The counter holds the next free id, so after three pieces it stands at 4.
    EXPECT_EQ(s().editing.nextPieceId, 4);
    EXPECT_EQ(UndoIds(), (std::vector<int>{1, 2, 3}));
    // Blocks draw from the same counter.
    EXPECT_EQ(Tap(STONE_MODE, {1020, 540})->id, 4);
}

// One piece of every type on the ground by the royal family, the last one selected.
TEST_F(PiecePlacing, Screenshot) {
    s().toolbar.pieceLength = MEDIUM_PLANK_LENGTH;
    // The pieces are stacked edge to edge so that none overlaps: the arch stands from y 630 to
    // 690, the column lies on it from 615 to 630, and the stone fills 555 to 615. Likewise the
    // brick's top at 660 carries the spire, which reaches from 540 to 660.
    Tap(ARCH_MODE, {1005, 660});
    Tap(COLUMN_MODE, {1005, 615});
    Tap(STONE_MODE, {1005, 585});
    Tap(MUD_MODE, {1410, 675});
    Tap(SPIRE_MODE, {1410, 600});
    Tap(BARREL_MODE, {1515, 660});
    const PiecePtr plank = Tap(WOOD_MODE, {1230, 600});
    // An unset flag counts as clear, just like false.
    for (const PiecePtr& p : s().world.brickblocks) EXPECT_FALSE(p->isOverlap.value_or(false)) << int(p->lineType);
    for (const PiecePtr& p : s().world.lines) EXPECT_FALSE(p->isOverlap.value_or(false)) << int(p->lineType);
    ASSERT_EQ(s().editing.rotationHandle->obj, plank);
    const std::string path = std::string(ZORVATH_TEST_BINARY_DIR) + "/game-pieces.png";
    ASSERT_TRUE(game.screenshot(path));
    ExpectScreenshotShows(game, path, *plank, {5, 5});
    for (const PiecePtr& p : s().world.brickblocks) {
        if (p->lineType == PieceType::Stone) ExpectScreenshotShows(game, path, *p, {5, 5});
    }
}

}  // namespace
}  // namespace zorvath
