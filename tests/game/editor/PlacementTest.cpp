#include "game/editor/Placement.h"

#include <gtest/gtest.h>

#include "common/Tools.h"
#include "game/pieces/LineEntity.h"
#include "tests/game/ShapeFixtures.h"

namespace zorvath {
namespace {

using testing::GroundOf;
using testing::StoneAt;

// A small editor state: the restrict line at 350, flat ground from y 600 down, a king standing on it.
class Placement : public ::testing::Test {
protected:
    void SetUp() override {
        state.scene.restrictLineX = 350;
        state.world.grounds.push_back(GroundOf({{0, 600}, {1650, 600}, {1650, 960}, {0, 960}}));
        auto king = Figure::create();
        king->myName = "King";
        king->bounds = {{{{1000, 525}, {1052.5, 525}, {1052.5, 600}, {1000, 600}}}, 1000, 525, 1052.5, 600};
        CreateProjection(*king);
        state.world.characters.push_back({king, "King", false});
    }

    PiecePtr AddBlock(PiecePtr block) {
        block->id = nextId++;
        state.world.brickblocks.push_back(block);
        return block;
    }
    PiecePtr AddPlank(double x, double y, double len = 105) {
        auto plank = Piece::create(PieceType::Wood, x, y, 0, len);
        plank->id = nextId++;
        state.world.lines.push_back(plank);
        return plank;
    }

    GameState state;
    int nextId = 1;
};

TEST_F(Placement, RestrictLineBoundary) {
    EXPECT_EQ(CheckLineOverlap(state, *StoneAt(350, 400)), (PlacementVerdict{false, false}));
    EXPECT_EQ(CheckLineOverlap(state, *StoneAt(349, 400)), (PlacementVerdict{true, false}));
    // A turned arch is judged by the corners of all its parts.
    const PiecePtr arch = Piece::create(PieceType::Arch, 450, 400, 90);
    EXPECT_FALSE(CheckLineOverlap(state, *arch).blocked);
    arch->x = 379;
    UpdateBounds(*arch);
    EXPECT_TRUE(CheckLineOverlap(state, *arch).blocked);
}

TEST_F(Placement, GroundIsJudgedApartFromBlocking) {
    // Resting on the surface is not in the ground; one unit lower is.
    EXPECT_EQ(CheckLineOverlap(state, *StoneAt(500, 540)), (PlacementVerdict{false, false}));
    EXPECT_EQ(CheckLineOverlap(state, *StoneAt(500, 541)), (PlacementVerdict{false, true}));
    // In the ground and over another piece: both flags.
    AddBlock(StoneAt(600, 545));
    EXPECT_EQ(CheckLineOverlap(state, *StoneAt(610, 550)), (PlacementVerdict{true, true}));
    // Left of the line and in the ground.
    EXPECT_EQ(CheckLineOverlap(state, *StoneAt(300, 560)), (PlacementVerdict{true, true}));
}

TEST_F(Placement, FiguresAndPlanksBlock) {
    EXPECT_TRUE(isPointInCharacters1(state, *StoneAt(1040, 500)));
    EXPECT_TRUE(CheckLineOverlap(state, *StoneAt(1040, 500)).blocked);
    EXPECT_FALSE(CheckLineOverlap(state, *StoneAt(1052.5, 500)).blocked);  // beside the king

    AddPlank(600, 400);
    EXPECT_TRUE(IsLineOverlaps(state, *Piece::create(PieceType::Column, 650, 405, 0, 105)));
    EXPECT_TRUE(CheckLineOverlap(state, *StoneAt(620, 380)).blocked);
    EXPECT_FALSE(CheckLineOverlap(state, *StoneAt(620, 332.5)).blocked);  // standing on it
}

TEST_F(Placement, APieceNeverBlocksItselfButAPreviewMeetsEveryPiece) {
    const PiecePtr block = AddBlock(StoneAt(600, 400));
    const PiecePtr plank = AddPlank(800, 400);
    // Moved pieces carry their own id; a dragged block is also not valid.
    EXPECT_FALSE(CheckLineOverlap(state, *block).blocked);
    EXPECT_FALSE(CheckLineOverlap(state, *plank).blocked);
    block->isValid = false;
    EXPECT_FALSE(CheckLineOverlap(state, *StoneAt(600, 400)).blocked);
    block->isValid = true;
    // A preview has no id.
    EXPECT_TRUE(CheckLineOverlap(state, *StoneAt(600, 400)).blocked);
    EXPECT_TRUE(CheckLineOverlap(state, *Piece::create(PieceType::Wood, 800, 400, 0, 105)).blocked);
}

// Every way a piece is gone for the castle, each alone.
struct GoneCase {
    const char* how;
    void (*make)(Piece&);
};

class GonePiece : public Placement, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(GonePiece, BlocksNothingAndIsPickedByNoTouch) {
    const PiecePtr block = AddBlock(StoneAt(600, 400));
    const PiecePtr plank = AddPlank(800, 400);
    for (const PiecePtr& piece : {block, plank}) {
        EXPECT_FALSE(piece->takesNoPart());
        GetParam().make(*piece);
        EXPECT_TRUE(piece->takesNoPart());
    }
    EXPECT_FALSE(CheckLineOverlap(state, *StoneAt(600, 400)).blocked);
    EXPECT_FALSE(CheckLineOverlap(state, *StoneAt(780, 380)).blocked);
    EXPECT_FALSE(IsLineOverlaps(state, *Piece::create(PieceType::Column, 800, 400, 0, 105)));
    EXPECT_FALSE(IsPointInBlocks(state, 610, 410));
    EXPECT_FALSE(FindLineWithPoint(state, 800, 400));
}

INSTANTIATE_TEST_SUITE_P(
    EachWay, GonePiece,
    ::testing::Values(GoneCase{"erased", [](Piece& p) { p.isVisible = false; }},
                      GoneCase{"takenBackByUndo", [](Piece& p) { p.removed = true; }},
                      GoneCase{"heldByADrag", [](Piece& p) { p.isValid = false; }},
                      GoneCase{"detached",
                               [](Piece& p) {
                                   auto layer = engine::Group::create();
                                   layer->insert(p.shared_from_this());
                                   p.removeSelf();
                               }}),
    [](const ::testing::TestParamInfo<GoneCase>& info) { return std::string(info.param.how); });

TEST_F(Placement, PickingOrderOfBlocks) {
    // An arch found first gives way to a later block under the same point.
    AddBlock(Piece::create(PieceType::Arch, 600, 400, 0));
    AddBlock(StoneAt(650, 340));  // overlapping the arch's top
    EXPECT_EQ(IsPointInBlocks(state, 670, 375), 1u);
    EXPECT_EQ(IsPointInBlocks(state, 520, 420), 0u);  // the arch's left foot
    EXPECT_FALSE(IsPointInBlocks(state, 600, 410));   // under the arch

    // A plain block found first keeps the point.
    state.world.brickblocks.clear();
    AddBlock(StoneAt(600, 300));
    AddBlock(StoneAt(630, 300));
    EXPECT_EQ(IsPointInBlocks(state, 640, 320), 0u);
    state.world.brickblocks[0]->isValid = false;
    EXPECT_EQ(IsPointInBlocks(state, 640, 320), 1u);
}

TEST_F(Placement, PickingOrderOfPlanksTakesTheLastPlaced) {
    AddPlank(600, 400);
    AddPlank(650, 400, 165);
    AddPlank(900, 400);
    EXPECT_EQ(FindLineWithPoint(state, 640, 400), 1u);
    EXPECT_EQ(FindLineWithPoint(state, 560, 400), 0u);
    EXPECT_EQ(FindLineWithPoint(state, 900, 405), 2u);
    EXPECT_FALSE(FindLineWithPoint(state, 640, 420));
}

}  // namespace
}  // namespace zorvath
