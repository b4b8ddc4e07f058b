#include "game/pieces/LineEntity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "common/Tools.h"
#include "engine/scene/Shapes.h"
#include "game/pieces/Piece.h"
#include "tests/game/ShapeFixtures.h"

namespace zorvath {
namespace {

using testing::GroundOf;
using testing::StoneAt;

bool Overlap(const OverlapShape& a, const OverlapShape& b) { return CheckProjections(a, b).overlap; }

TEST(LineEntity, RotateCoordsTurnsClockwiseOnScreen) {
    const Point p = RotateCoords(1, 0, std::numbers::pi / 2);
    EXPECT_NEAR(p.x, 0, 1e-12);
    EXPECT_NEAR(p.y, 1, 1e-12);
    const Point q = RotateCoords(3, 4, std::numbers::pi);
    EXPECT_NEAR(q.x, -3, 1e-12);
    EXPECT_NEAR(q.y, -4, 1e-12);
}

TEST(LineEntity, EdgesCloseThePolygonAndAxesAreTheirUnitNormals) {
    const PointList edges = PrepareEdgesFromPoints({{0, 0}, {30, 0}, {30, 40}});
    ASSERT_EQ(edges.size(), 3u);
    EXPECT_EQ(edges[0].x, 30);
    EXPECT_EQ(edges[1].y, 40);
    EXPECT_EQ(edges[2].x, -30);
    EXPECT_EQ(edges[2].y, -40);

    const PointList axes = CreateAxis(edges);
    ASSERT_EQ(axes.size(), 3u);
    EXPECT_DOUBLE_EQ(axes[0].x, 0);
    EXPECT_DOUBLE_EQ(axes[0].y, 1);
    EXPECT_DOUBLE_EQ(axes[1].x, -1);
    EXPECT_DOUBLE_EQ(axes[2].x, 0.8);
    EXPECT_DOUBLE_EQ(axes[2].y, -0.6);
}

TEST(LineEntity, ProjectionRoundsBothEndsDownAndIntervalDistanceIsNegativeOnOverlap) {
    const Interval i = ProjectOnAxis({1, 0}, {{-0.5, 3}, {160.4, 0}, {7.9, 1}});
    EXPECT_EQ(i.min, -1);
    EXPECT_EQ(i.max, 160);
    EXPECT_EQ(IntervalDistance(0, 10, 10, 20), 0);
    EXPECT_EQ(IntervalDistance(10, 20, 0, 10), 0);
    EXPECT_EQ(IntervalDistance(0, 10, 9, 20), -1);
    EXPECT_EQ(IntervalDistance(0, 10, 15, 20), 5);
}

struct BlockPair {
    const char* name;
    double secondLeft;
    bool broadPhase;
    bool overlap;
};

class TwoBlocks : public ::testing::TestWithParam<BlockPair> {};

// A block spanning x 100 to 160 beside a second one at the same height.
TEST_P(TwoBlocks, JudgedBySeparatingAxes) {
    const BlockPair c = GetParam();
    const PiecePtr a = StoneAt(100, 300);
    const PiecePtr b = StoneAt(c.secondLeft, 300);
    EXPECT_EQ(CheckBoundingBox(*a, *b), c.broadPhase);
    EXPECT_EQ(Overlap(*a, *b), c.overlap);
    EXPECT_EQ(Overlap(*b, *a), c.overlap);
    if (!c.broadPhase) {
        EXPECT_EQ(CheckProjections(*a, *b).distance, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TwoBlocks,
    ::testing::Values(BlockPair{"Touching", 160, true, false}, BlockPair{"OneUnitInto", 159, true, true},
                      // Span 220 against a width sum of 120: the exact test runs and finds a gap.
                      BlockPair{"HundredApart", 260, true, false},
                      // Span 320: more than twice the width sum.
                      BlockPair{"TwoHundredApart", 360, false, false}, BlockPair{"SameSpot", 100, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineEntity, BlockOnTheArchsSecondSubPolygonOnlyOverlapsTheArch) {
    const PiecePtr arch = Piece::create(PieceType::Arch, 0, 0, 0);
    const PiecePtr block = Piece::create(PieceType::Stone, 35, -55, 0);
    // The fixture touches the top middle part only.
    for (std::size_t i = 0; i < 4; ++i) {
        const bool hit = CheckProjections_2(arch->axis[i], block->axis[0], arch->bounds.polygons[i],
                                            block->bounds.polygons[0])
                             .overlap;
        EXPECT_EQ(hit, i == 1) << "sub-polygon " << i;
    }
    EXPECT_TRUE(Overlap(*arch, *block));
    EXPECT_TRUE(Overlap(*block, *arch));
}

TEST(LineEntity, TwoArchesOverlapOnlyWhereSubPolygonsMeet) {
    const PiecePtr arch = Piece::create(PieceType::Arch, 0, 0, 0);
    // Side by side, feet touching.
    EXPECT_FALSE(Overlap(*arch, *Piece::create(PieceType::Arch, 180, 0, 0)));
    EXPECT_TRUE(Overlap(*arch, *Piece::create(PieceType::Arch, 170, 0, 0)));
    // A short plank in the opening under the arch touches none of its parts.
    EXPECT_FALSE(Overlap(*arch, *Piece::create(PieceType::Wood, 0, 22, 0, 60)));
    EXPECT_TRUE(Overlap(*arch, *Piece::create(PieceType::Wood, 0, 5, 0, 60)));
}

// A plank turned 45 degrees whose right corner reaches `reach` units past a block's left side at x 160.
bool RotatedPlankIntoBlock(double reach) {
    const double cornerX = 60 * std::cos(std::numbers::pi / 4);  // (52.5 + 7.5) along the diagonal
    const double cornerY = 45 * std::sin(std::numbers::pi / 4);
    const PiecePtr plank = Piece::create(PieceType::Wood, 160 + reach - cornerX, 300, 45, 105);
    EXPECT_NEAR(plank->bounds.right, 160 + reach, 1e-9);
    const PiecePtr block = Piece::create(PieceType::Stone, 190, 300 + cornerY, 0);
    return Overlap(*block, *plank);
}

TEST(LineEntity, RotatedPlankLessThanAUnitIntoABlockStillTouches) {
    EXPECT_FALSE(RotatedPlankIntoBlock(0.4));
    EXPECT_TRUE(RotatedPlankIntoBlock(2.4));
}

TEST(LineEntity, RepeatedClosingPointNeverSeparates) {
    const OverlapShape ground = GroundOf({{0, 500}, {400, 480}, {400, 700}, {0, 700}});
    // The closing copy's zero-length edge has no axis.
    EXPECT_EQ(ground.edge[0].size(), 5u);
    EXPECT_EQ(ground.axis[0].size(), 4u);

    OverlapShape open = ground;
    open.bounds.polygons[0].pop_back();
    CreateProjection(open);

    for (const PiecePtr& block : {StoneAt(100, 400), StoneAt(100, 460), StoneAt(100, 420), StoneAt(400, 600),
                                  StoneAt(410, 600), StoneAt(-60, 650)}) {
        EXPECT_EQ(Overlap(ground, *block), Overlap(open, *block)) << block->x << "," << block->y;
    }
    // Resting on the flat part of the top: touching. Sunk one unit: in the ground.
    const OverlapShape flat = GroundOf({{0, 500}, {400, 500}, {400, 700}, {0, 700}});
    EXPECT_FALSE(Overlap(flat, *StoneAt(100, 440)));
    EXPECT_TRUE(Overlap(flat, *StoneAt(100, 441)));
}

TEST(LineEntity, SpireIsTestedWithItsOwnSevenEdgeAxes) {
    const PiecePtr spire = Piece::create(PieceType::Spire, 300, 450, 0);
    EXPECT_EQ(spire->bounds.left, 255);
    EXPECT_EQ(spire->bounds.right, 345);
    EXPECT_EQ(spire->bounds.top, 390);
    EXPECT_EQ(spire->bounds.bottom, 510);
    ASSERT_EQ(spire->axis.size(), 1u);
    ASSERT_EQ(spire->axis[0].size(), 7u);
    // The left shoulder's edge (12, -16) turns inwards at (-33, 13); its own normal is an axis.
    EXPECT_DOUBLE_EQ(spire->axis[0][1].x, 0.8);
    EXPECT_DOUBLE_EQ(spire->axis[0][1].y, 0.6);

    EXPECT_TRUE(Overlap(*spire, *StoneAt(270, 340)));   // over the tip
    EXPECT_FALSE(Overlap(*spire, *StoneAt(345, 450)));  // against the right side
    // Beside the right slope, where neither x nor y separates: the slope's own axis does.
    EXPECT_FALSE(Overlap(*spire, *StoneAt(330, 360)));
    // Clear of the tip, but the right shoulder's corner (345, 478) projects beyond the upper slope, so no
    // axis of this outline separates them: the spire counts as broader near its tip than it is drawn.
    const PiecePtr nearTip = StoneAt(310, 345);
    EXPECT_FALSE(isPointInPolygon(spire->bounds.polygons[0], 310, 405));
    EXPECT_FALSE(isPointInPolygon(nearTip->bounds.polygons[0], 300, 390));
    EXPECT_TRUE(Overlap(*spire, *nearTip));
}

TEST(LineEntity, PointInPolygonByTheEvenOddRule) {
    const PointList square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_TRUE(isPointInPolygon(square, 5, 5));
    EXPECT_FALSE(isPointInPolygon(square, 15, 5));
    EXPECT_FALSE(isPointInPolygon(square, 5, 15));
    EXPECT_FALSE(isPointInPolygon(square, -1, 5));
    PointList closed = square;
    closed.push_back(square.front());
    EXPECT_TRUE(isPointInPolygon(closed, 5, 5));
    EXPECT_FALSE(isPointInPolygon(closed, 15, 5));
    // The arch's opening belongs to none of its sub-polygons.
    const PiecePtr arch = Piece::create(PieceType::Arch, 0, 0, 0);
    for (const PointList& part : arch->bounds.polygons) EXPECT_FALSE(isPointInPolygon(part, 0, 10));
    EXPECT_DOUBLE_EQ(distance(1, 2, 4, 6), 5);
}

TEST(LineEntity, OutlinesFollowTheirPieces) {
    const PiecePtr plank = Piece::create(PieceType::Wood, 300, 457.5, 0, 105);
    EXPECT_EQ(plank->bounds.left, 247.5);
    EXPECT_EQ(plank->bounds.right, 352.5);
    EXPECT_EQ(plank->bounds.top, 450);
    EXPECT_EQ(plank->bounds.bottom, 465);
    const PiecePtr arch = Piece::create(PieceType::Arch, 0, 0, 90);
    EXPECT_NEAR(arch->bounds.right - arch->bounds.left, 60, 1e-9);
    EXPECT_NEAR(arch->bounds.bottom - arch->bounds.top, 180, 1e-9);
    EXPECT_EQ(arch->axis.size(), 4u);
}

TEST(LineEntity, DrawboundsOutlinesAPieceAboutItsCentre) {
    const PiecePtr block = StoneAt(100, 300);
    const engine::GroupPtr drawing = Drawbounds(*block);
    ASSERT_EQ(drawing->numChildren(), 1);
    const auto* line = dynamic_cast<const engine::Line*>(drawing->child(1).get());
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->points.size(), 5u);
    EXPECT_EQ(line->points.front().x, -30);
    EXPECT_EQ(line->points.front().y, -30);
    EXPECT_EQ(line->points.back().x, -30);
    EXPECT_EQ(line->width, 2);
    EXPECT_EQ(line->color, (engine::Color{200, 200, 200, 255}));

    const engine::GroupPtr archDrawing = Drawbounds(*Piece::create(PieceType::Arch, 500, 400, 30));
    ASSERT_EQ(archDrawing->numChildren(), 1);
    const auto* picture = dynamic_cast<const engine::Image*>(archDrawing->child(1).get());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->file, "Gfx_StoneArch_normal_highlighted_5px.png");
    EXPECT_EQ(picture->x, 0);
    EXPECT_EQ(picture->rotation, 30);
}

}  // namespace
}  // namespace zorvath
