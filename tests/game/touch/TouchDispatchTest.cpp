/*
 * Drives one-finger gestures through scripts of down, move, up and cancel lines and checks what
 * each does to the pieces, the stock of material, the chosen tool, the undo stack and the pan.
 * What a touch does depends on what lies under it and on the tool: it can place a block, drag or
 * turn a piece, erase, or pan the world. Dragging and turning switch the tool while the finger is
 * down and give it back on release or cancel. Further tests shut the world and expect touches to
 * have no effect, yet a finger already down must still be let go.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "common/Tools.h"
#include "tests/game/TouchScene.h"

namespace zorvath::testing {
namespace {

// Screen points of the fixture's empty sky. kSky is world (1065, 570) on the grid; kSkyRight is world
// (1170, 570), 105 to its right, where the knob of a block placed at kSky lies.
constexpr engine::Point kSky{300, 200};
// With the world at x -975 and scale 1.2, screen 300 is (300 + 975) / 1.2 = 1062.5, which snaps to
// 1065 on the 15-unit grid. Screen 423 is 1165, which snaps to 1170.
constexpr engine::Point kSkyRight{423, 200};

// Builds one script line. The closing newline lets several calls be joined with + and run as a
// single gesture.
std::string At(const char* what, int finger, engine::Point p) {
    return std::string(what) + " " + std::to_string(finger) + " " + std::to_string(p.x) + " " + std::to_string(p.y) +
           "\n";
}

class TouchDispatch : public TouchScene {
protected:
    void Tap(engine::Point p) { run(At("down", 1, p) + At("up", 1, p)); }
    // Places a stone block with the stone tool, which stays chosen.
    PiecePtr PlaceStone(engine::Point p) {
        // The point must be clear of placed pieces and of the selected piece's knob, since a touch
        // there drags or turns instead of placing. The new block becomes the selected one, so the
        // order of calls decides which piece carries the knob.
        s().editing.currentTool = STONE_MODE;
        const std::size_t before = s().world.brickblocks.size();
        Tap(p);
        EXPECT_EQ(s().world.brickblocks.size(), before + 1);
        return s().world.brickblocks.back();
    }
};

struct TravelCase {
    Tool tool;
    double dx, dy;
    bool places;
};

class TapTravel : public TouchDispatch, public ::testing::WithParamInterface<TravelCase> {};

// Travel is judged on each axis by itself: (-8, 8) is about 11.3 units long but still counts as a
// tap, while 9 on one axis is a pan.
TEST_P(TapTravel, EightUnitsPlaceNinePanAndPlaceNothing) {
    const TravelCase c = GetParam();
    s().editing.currentTool = c.tool;
    const engine::Point start = world();
    // A reference, so it shows the piece added later; the stock below is a copied number and has
    // to be read again after the gesture.
    const std::vector<PiecePtr>& list = c.tool == WOOD_MODE ? s().world.lines : s().world.brickblocks;
    const int material = c.tool == WOOD_MODE ? s().scene.levelData->nWood : s().scene.levelData->nStoneBlocks;
    const engine::Point end{kSky.x + c.dx, kSky.y + c.dy};

    run(At("down", 1, kSky) + At("move", 1, end) + At("up", 1, end));

    const int left = c.tool == WOOD_MODE ? s().scene.levelData->nWood : s().scene.levelData->nStoneBlocks;
    EXPECT_EQ(s().editing.blockPreview, nullptr);
    EXPECT_EQ(s().editing.plankPreview, nullptr);
    EXPECT_EQ(s().editing.currentTool, c.tool);
    EXPECT_FALSE(s().camera.pan.isPanning);
    EXPECT_FALSE(s().camera.pan.panThresholdPassed);
    if (c.places) {
        ASSERT_EQ(list.size(), 1u);
        EXPECT_TRUE(list[0]->isVisible);
        EXPECT_EQ(left, material - 1);
        EXPECT_EQ(world().x, start.x);
        EXPECT_EQ(world().y, start.y);
    } else {
        EXPECT_TRUE(list.empty());
        EXPECT_EQ(left, material);
        // The world followed the finger all the way.
        EXPECT_EQ(world().x, start.x + c.dx);
        EXPECT_EQ(world().y, start.y + c.dy);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TapTravel,
                         ::testing::Values(TravelCase{STONE_MODE, 8, 0, true}, TravelCase{STONE_MODE, 9, 0, false},
                                           TravelCase{STONE_MODE, -8, 8, true}, TravelCase{STONE_MODE, 0, 9, false},
                                           TravelCase{WOOD_MODE, 8, 0, true}, TravelCase{WOOD_MODE, -9, 0, false}),
                         [](const ::testing::TestParamInfo<TravelCase>& info) {
                             const TravelCase& c = info.param;
                             // Test names must be unique and may not hold a minus sign, hence the
                             // absolute values. The case (-8, 8) becomes StoneTravel8DownPlaces.
                             return std::string(c.tool == WOOD_MODE ? "Plank" : "Stone") + "Travel" +
                                    std::to_string(int(std::max(std::abs(c.dx), std::abs(c.dy)))) +
                                    (c.dy != 0 ? "Down" : "Across") + (c.places ? "Places" : "Pans");
                         });

TEST_F(TouchDispatch, ATouchOnAPlacedPieceDragsItWhileABuildingToolIsChosen) {
    const PiecePtr stone = PlaceStone(kSky);
    ASSERT_EQ(stone->x, 1065);
    const int left = s().scene.levelData->nStoneBlocks;

    // 36 screen units are 30 world units at scale 1.2: two grid steps.
    const engine::Point to{kSky.x + 36, kSky.y};
    // The first move covers 18 screen units, 15 in the world, which is one grid step; the second
    // completes the two steps.
    run(At("down", 1, kSky) + At("move", 1, {kSky.x + 18, kSky.y}) + At("move", 1, to));
    EXPECT_EQ(s().editing.currentTool, MOVE_MODE);
    EXPECT_EQ(s().editing.movingPiece, stone);
    run(At("up", 1, to));

    EXPECT_EQ(s().world.brickblocks.size(), 1u);
    EXPECT_EQ(stone->x, 1095);
    EXPECT_EQ(stone->y, 570);
    // Moving a piece neither spends nor returns material.
    EXPECT_EQ(s().scene.levelData->nStoneBlocks, left);
    EXPECT_EQ(s().editing.currentTool, STONE_MODE);  // back to the building tool
    ASSERT_NE(s().editing.rotationHandle, nullptr);
    EXPECT_EQ(s().editing.rotationHandle->obj, stone);
    EXPECT_EQ(s().editing.UndoStack.size(), 2u);  // the placement and the move
}

TEST_F(TouchDispatch, TheKnobTurnsThePieceWithABuildingTool) {
    const PiecePtr stone = PlaceStone(kSky);
    // From the knob, right of the piece, round to straight below it.
    run(At("down", 1, kSkyRight));
    EXPECT_EQ(s().editing.currentTool, ROTATION_MODE);
    run(At("move", 1, {kSky.x, kSky.y + 108}) + At("up", 1, {kSky.x, kSky.y + 108}));
    // The same direction as 90, since -270 + 360 = 90, but the comparison is exact and expects the
    // negative form.
    EXPECT_EQ(stone->rotation, -270);
    EXPECT_TRUE(stone->isVisible);
    EXPECT_EQ(s().editing.currentTool, STONE_MODE);
}

TEST_F(TouchDispatch, WithTheEraseToolATouchOnTheKnobErasesWhatLiesUnderIt) {
    const PiecePtr under = PlaceStone(kSkyRight);
    // Placed second so that it is the selected piece; its knob then lies over the block already
    // standing at kSkyRight.
    const PiecePtr selected = PlaceStone(kSky);
    ASSERT_NE(s().editing.rotationHandle, nullptr);
    ASSERT_EQ(s().editing.rotationHandle->obj, selected);
    const int left = s().scene.levelData->nStoneBlocks;

    s().editing.currentTool = DELETE_MODE;
    // The path is the one that turns a piece with a building tool, so an unchanged rotation shows
    // that the erase tool passes the knob by.
    run(At("down", 1, kSkyRight) + At("move", 1, {kSky.x, kSky.y + 108}) + At("up", 1, {kSky.x, kSky.y + 108}));

    EXPECT_FALSE(under->isVisible);
    EXPECT_TRUE(selected->isVisible);
    EXPECT_EQ(selected->rotation, 0);
    EXPECT_EQ(s().editing.rotationHandle, nullptr);
    // An erased block goes back into the stock.
    EXPECT_EQ(s().scene.levelData->nStoneBlocks, left + 1);
    EXPECT_EQ(s().editing.currentTool, DELETE_MODE);
}

TEST_F(TouchDispatch, TouchingAnotherPieceThrowsAwayTheSelectedOneLeftOverlapping) {
    const PiecePtr clear = PlaceStone(kSky);
    // On the king: placed, but marked overlapping and kept selected.
    const PiecePtr blocked = PlaceStone({465, 290});
    ASSERT_EQ(blocked->isOverlap, true);
    ASSERT_EQ(s().editing.rotationHandle->obj, blocked);
    const int left = s().scene.levelData->nStoneBlocks;

    // Only the press is sent before the checks: the overlapping piece goes, and its block returns
    // to the stock, as the finger comes down, not when it lifts.
    run(At("down", 1, kSky));
    EXPECT_FALSE(blocked->isVisible);
    EXPECT_EQ(s().scene.levelData->nStoneBlocks, left + 1);
    EXPECT_EQ(s().editing.movingPiece, clear);
    EXPECT_EQ(s().editing.rotationHandle->obj, clear);
    run(At("up", 1, kSky));
    EXPECT_TRUE(clear->isVisible);
}

TEST_F(TouchDispatch, TouchingEmptySpaceThrowsAwayTheSelectedPieceLeftOverlapping) {
    const PiecePtr blocked = PlaceStone({465, 290});
    ASSERT_EQ(blocked->isOverlap, true);
    // Without this the stone tool would still be chosen and the tap would place a new block, which
    // would spend stock and take over the selection.
    s().editing.currentTool = NO_TOOL;
    const int left = s().scene.levelData->nStoneBlocks;
    Tap(kSky);
    EXPECT_FALSE(blocked->isVisible);
    EXPECT_EQ(s().scene.levelData->nStoneBlocks, left + 1);
    EXPECT_EQ(s().editing.rotationHandle, nullptr);
}

TEST_F(TouchDispatch, ACancelledDragPutsThePieceBackAndLeavesTheToolAsItWas) {
    const PiecePtr stone = PlaceStone(kSky);
    const std::size_t undo = s().editing.UndoStack.size();
    // 36 screen units on both axes are 30 in the world, so the piece stands at 1095 until the
    // cancel.
    run(At("down", 1, kSky) + At("move", 1, {kSky.x + 36, kSky.y + 36}));
    ASSERT_EQ(stone->x, 1095);
    run(At("cancel", 1, {kSky.x + 36, kSky.y + 36}));

    EXPECT_EQ(stone->x, 1065);
    EXPECT_EQ(stone->y, 570);
    // The bounds have to go back together with the position: 1065 less half the block's width of
    // 60 is 1035.
    EXPECT_EQ(stone->bounds.left, 1035);
    EXPECT_TRUE(stone->isValid);
    EXPECT_TRUE(stone->isVisible);
    EXPECT_EQ(s().editing.movingPiece, nullptr);
    EXPECT_EQ(s().editing.currentTool, STONE_MODE);
    EXPECT_EQ(s().editing.UndoStack.size(), undo);
    EXPECT_FALSE(s().touch.isFocus);

    // The next touch is a fresh one: a tap in the sky places another block.
    Tap({kSky.x, kSky.y - 150});
    EXPECT_EQ(s().world.brickblocks.size(), 2u);
}

TEST_F(TouchDispatch, ACancelledTurnGivesTheAngleBack) {
    const PiecePtr stone = PlaceStone(kSky);
    run(At("down", 1, kSkyRight) + At("move", 1, {kSky.x, kSky.y + 108}));
    ASSERT_EQ(stone->rotation, -270);
    run(At("cancel", 1, {kSky.x, kSky.y + 108}));
    EXPECT_EQ(stone->rotation, 0);
    EXPECT_EQ(s().editing.currentTool, STONE_MODE);
    // A cancelled turn also drops the selection, whereas a finished drag leaves the handle on the
    // piece.
    EXPECT_EQ(s().editing.rotationHandle, nullptr);
}

TEST_F(TouchDispatch, ACancelledTapRemovesThePreviewAndPlacesNothing) {
    s().editing.currentTool = MUD_MODE;
    const int left = s().scene.levelData->nMudBricks;
    run(At("down", 1, kSky));
    // The preview appears on the press, before it is known whether the touch will be a tap, so a
    // cancel has something to remove.
    ASSERT_NE(s().editing.blockPreview, nullptr);
    run(At("cancel", 1, kSky));
    EXPECT_EQ(s().editing.blockPreview, nullptr);
    EXPECT_TRUE(s().world.brickblocks.empty());
    // Material is not spent by a preview that never became a piece.
    EXPECT_EQ(s().scene.levelData->nMudBricks, left);
    EXPECT_EQ(s().editing.currentTool, MUD_MODE);
    // The preview's handle goes with it: its knob must not turn a piece that is no longer there.
    EXPECT_EQ(s().editing.rotationHandle, nullptr);
    EXPECT_FALSE(s().editing.knobHitBox);
    run(At("down", 1, kSkyRight) + At("move", 1, {kSky.x, kSky.y + 108}) + At("up", 1, {kSky.x, kSky.y + 108}));
    EXPECT_TRUE(s().editing.UndoStack.empty());
}

TEST_F(TouchDispatch, TouchesOnEmptySpaceWithNoToolOnlyPan) {
    const engine::Point start = world();
    run(At("down", 1, kSky) + At("up", 1, kSky));
    EXPECT_TRUE(s().world.brickblocks.empty());
    EXPECT_TRUE(s().world.lines.empty());
    EXPECT_EQ(s().editing.currentTool, NO_TOOL);
    EXPECT_EQ(world().x, start.x);
}

// Each gate shuts the world: no placing and no panning, and the world takes no focus.
struct Gate {
    const char* name;
    void (*close)(GameState&);
    // Simulation has nothing to undo here, because the test chooses STONE_MODE right after this
    // call and so replaces SIM_MODE.
    void (*open)(GameState&);
};

class Gates : public TouchDispatch, public ::testing::WithParamInterface<Gate> {};

TEST_P(Gates, TouchesOnTheWorldAreConsumedWithoutEffect) {
    s().editing.currentTool = STONE_MODE;
    // Has to follow the choice of the stone tool: the Simulation gate works through currentTool
    // and would otherwise be overwritten.
    GetParam().close(s());
    const engine::Point start = world();
    // A tap and then a drag of 50 units, so both placing and panning are tried while the gate is
    // shut.
    run(At("down", 1, kSky) + At("up", 1, kSky) + At("down", 1, kSky) + At("move", 1, {kSky.x + 50, kSky.y}) +
        At("up", 1, {kSky.x + 50, kSky.y}));
    EXPECT_TRUE(s().world.brickblocks.empty());
    EXPECT_EQ(s().editing.blockPreview, nullptr);
    EXPECT_EQ(world().x, start.x);
    EXPECT_FALSE(s().touch.isFocus);

    GetParam().open(s());
    s().editing.currentTool = STONE_MODE;
    Tap(kSky);
    EXPECT_EQ(s().world.brickblocks.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Gates,
    ::testing::Values(Gate{"ButtonHeld", [](GameState& g) { g.toolbar.buttonHeld = true; },
                           [](GameState& g) { g.toolbar.buttonHeld = false; }},
                      Gate{"Simulation", [](GameState& g) { g.editing.currentTool = SIM_MODE; }, [](GameState&) {}}),
    [](const ::testing::TestParamInfo<Gate>& info) { return std::string(info.param.name); });

TEST_F(TouchDispatch, BeforeTheOpeningMoveEndsTheWorldTakesNoTouch) {
    root = screen.LoadLevel(1, 0);
    run("wait 600");
    // Still moving: a finger that comes down now is never the world's, not even after the move ends.
    run(At("down", 1, kSky) + At("move", 1, {kSky.x + 50, kSky.y}));
    run("wait 1000");
    ASSERT_TRUE(s().scene.isScreenReady);
    // Read once the opening move is over, so that any later shift could come only from the finger.
    const engine::Point ready = world();
    run(At("move", 1, {kSky.x + 100, kSky.y}) + At("up", 1, {kSky.x + 100, kSky.y}));
    EXPECT_EQ(world().x, ready.x);
    EXPECT_FALSE(s().touch.isFocus);
    EXPECT_TRUE(s().touch.previousTouches.empty());

    // A fresh press after the old finger has lifted pans as usual, by the full 50 units.
    run(At("down", 1, kSky) + At("move", 1, {kSky.x + 50, kSky.y}) + At("up", 1, {kSky.x + 50, kSky.y}));
    EXPECT_EQ(world().x, ready.x + 50);
}

TEST_F(TouchDispatch, AFingerThatLiftsWhileTheWorldIsShutStillLetsGo) {
    run(At("down", 1, kSky));
    ASSERT_TRUE(s().touch.isFocus);
    // The gate shuts between press and release. The release must still clear the world's own touch
    // record and the stage's focus for finger 1.
    s().editing.currentTool = SIM_MODE;
    run(At("up", 1, kSky));
    EXPECT_FALSE(s().touch.isFocus);
    EXPECT_EQ(s().touch.numPreviousTouches, 0);
    EXPECT_EQ(game.engine().stage().focusOf(1), nullptr);
}

}  // namespace
}  // namespace zorvath::testing
