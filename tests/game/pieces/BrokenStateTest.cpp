/*
 * Checks the three fragment images that CreateBrokenState builds for a piece: position, width,
 * rotation and stacking order. A parameterised test runs over pieces at several angles, with the
 * expected positions written in world coordinates and the turn already worked in; a plain test
 * compares one plank with rounded figures.
 */
#include "game/pieces/BrokenState.h"

#include <gtest/gtest.h>

#include "common/Tools.h"
#include "game/pieces/Blocks.h"
#include "game/pieces/Planks.h"

namespace zorvath {
namespace {

// The width is the image's own, before rotation, so turning a piece changes the expected x and y
// but not the width.
struct Expected {
    double x, y, width;
};

struct BrokenCase {
    const char* name;
    PiecePtr piece;
    std::array<Expected, 3> fragments;  // 1, 2, 3
};

class BrokenStateLayout : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenStateLayout, FragmentsSitOnThePieceTurnedWithIt) {
    const BrokenCase& c = GetParam();
    const auto broken = CreateBrokenState(*c.piece);
    ASSERT_NE(broken, nullptr);
    const std::array images{broken->img1, broken->img2, broken->img3};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("fragment " + std::to_string(i + 1));
        EXPECT_NEAR(images[i]->x, c.fragments[i].x, 1e-9);
        EXPECT_NEAR(images[i]->y, c.fragments[i].y, 1e-9);
        EXPECT_NEAR(images[i]->width, c.fragments[i].width, 1e-9);
        // Positions may carry rounding from the turn, but the angle has to equal the piece's
        // exactly.
        EXPECT_EQ(images[i]->rotation, c.piece->rotation);
    }
    // Fragment 3 on top, fragment 2 at the bottom.
    ASSERT_EQ(broken->numChildren(), 3);
    EXPECT_EQ(broken->child(1), broken->img2);
    EXPECT_EQ(broken->child(2), broken->img1);
    EXPECT_EQ(broken->child(3), broken->img3);
}

// A turn by 90 degrees takes an offset (x, y) to (-y, x), and one by 180 flips both signs. The
// arch's second fragment, at (10, -10) when unturned, is therefore expected at (590, 510).
INSTANTIATE_TEST_SUITE_P(
    Pieces, BrokenStateLayout,
    ::testing::Values(
        BrokenCase{"Plank165", CreateWood_Column(300, 400, PieceType::Wood, 0, 165),
                   {{{300 - 0.291 * 165, 400, 0.267 * 165}, {300, 400, 0.415 * 165}, {300 + 0.327 * 165, 400, 0.319 * 165}}}},
        BrokenCase{"StoneTurned90", CreateStone_MudBlock1(500, 300, PieceType::Stone, 90),
                   {{{500, 300 - 12, 36}, {500, 300, 36}, {500, 300 + 15, 29}}}},
        BrokenCase{"ArchTurned180", CreateStone_MudBlock1(600, 500, PieceType::Arch, 180),
                   {{{600 + 60, 500, 60}, {600 - 10, 500 + 10, 129}, {600 - 70, 500 - 8, 40}}}},
        BrokenCase{"ColumnTurned90", CreateWood_Column(200, 200, PieceType::Column, 90, 105),
                   {{{200, 200 - 0.291 * 105, 0.267 * 105}, {200, 200, 0.415 * 105}, {200, 200 + 0.327 * 105, 0.319 * 105}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The tolerance is what rounding to one decimal can lose: 0.267 * 165 is 44.055, listed as 44.1.
TEST(BrokenStateLayout, Plank165MatchesItsRoundedFigures) {
    const auto broken = CreateBrokenState(*CreateWood_Column(0, 0, PieceType::Wood, 0, 165));
    EXPECT_NEAR(broken->img1->width, 44.1, 0.05);
    EXPECT_NEAR(broken->img2->width, 68.5, 0.05);
    EXPECT_NEAR(broken->img3->width, 52.6, 0.05);
    EXPECT_NEAR(broken->img1->x, -48.0, 0.05);
    EXPECT_NEAR(broken->img3->x, 54.0, 0.05);
}

}  // namespace
}  // namespace zorvath
