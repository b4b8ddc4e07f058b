#include <gtest/gtest.h>

#include <cmath>

#include "game/siege/Split.h"
#include "tests/game/siege/SiegeScene.h"

namespace zorvath::testing {
namespace {

// A piece of a split as it stands in the frame the split happens, before the world has stepped.
struct PieceAtSplit {
    double dx, dy;  // from the launched rock
    double vx, vy;  // world units a second
};

class Split : public Siege {
protected:
    // Throws the level's one rock and returns its pieces the moment it splits, the launched rock first.
    std::vector<PieceAtSplit> PiecesAtSplit() {
        EXPECT_TRUE(StartAndRelease());
        std::vector<PieceAtSplit> pieces;
        // A frame listener added after the camera follow's runs after it, before the step.
        const auto id = game.engine().frameListeners().add([this, &pieces](double) {
            const SiegeState& siege = s().siege;
            if (!pieces.empty() || siege.splitWeapons.empty()) return;
            const ProjectilePtr& rock = siege.splitWeapons.front();
            for (const ProjectilePtr& p : siege.splitWeapons) {
                const Point v = p->body->linearVelocity();
                pieces.push_back({p->x - rock->x, p->y - rock->y, v.x, v.y});
            }
        });
        RunUntil([&pieces] { return !pieces.empty(); }, 3000);
        game.engine().frameListeners().remove(id);
        return pieces;
    }
    // Projectiles in the world, split pieces included.
    int Projectiles() {
        int n = 0;
        for (int i = 1; i <= s().world.characterLayer->numChildren(); ++i) {
            n += dynamic_cast<Projectile*>(s().world.characterLayer->child(i).get()) != nullptr;
        }
        return n;
    }
    int PoofsFrom(std::size_t from) {
        int n = 0;
        for (const std::string& file : SoundsFrom(from)) n += file == "poof.mp3";
        return n;
    }
};

struct SplitCase {
    const char* name;
    const char* armory;
    double ximp, yimp;
    std::vector<double> dy;    // of each copy
    std::vector<double> yimps;  // of each copy
};

class SplitTable : public Split, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(SplitTable, CopiesStandAtTheirOffsetsWithTheirImpulses) {
    const SplitCase& c = GetParam();
    Open({c.armory});
    const std::vector<PieceAtSplit> pieces = PiecesAtSplit();
    ASSERT_EQ(pieces.size(), c.dy.size() + 1);
    const double mass = s().siege.splitWeapons.front()->body->mass();
    for (std::size_t i = 0; i < c.dy.size(); ++i) {
        SCOPED_TRACE("copy " + std::to_string(i + 1));
        const PieceAtSplit& copy = pieces[i + 1];
        EXPECT_DOUBLE_EQ(copy.dx, 0);
        EXPECT_DOUBLE_EQ(copy.dy, c.dy[i]);
        // They start at rest: the impulse alone gives their speed (kg m/s over kg, at 30 units a metre).
        EXPECT_NEAR(copy.vx, c.ximp / mass * 30, 1e-3);
        EXPECT_NEAR(copy.vy, c.yimps[i] / mass * 30, 1e-3);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SplitTable,
    ::testing::Values(SplitCase{"RockInThree", R"(<circle name="rock" ximp="38" yimp="-21" split="3"/>)", 38, -21,
                                {-20, 20}, {-22, -15}},
                      SplitCase{"RockInFive", R"(<circle name="rock" ximp="38" yimp="-21" split="5"/>)", 38, -21,
                                {-20, 20, -20, 20}, {-22, -15, -15, -15}},
                      SplitCase{"BigRockInFour", R"(<circle name="bigrock" ximp="150" yimp="-80" split="4"/>)", 150,
                                -80, {-50, 100, -200}, {-68, -56, -56}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Split, ARockInOneMakesNoCopyAndNoPoofButIsStillWatched) {
    Open({R"(<circle name="rock" ximp="38" yimp="-21" split="1"/>)"});
    ASSERT_TRUE(StartAndRelease());
    const ProjectilePtr rock = Flying();
    const std::size_t before = SoundCount();
    ASSERT_TRUE(RunUntil([&rock] { return rock->isSplit; }, 3000));
    EXPECT_GE(rock->x, s().scene.restrictLineX);
    EXPECT_EQ(PoofsFrom(before), 0);
    EXPECT_EQ(Projectiles(), 1);
    ASSERT_EQ(s().siege.splitWeapons.size(), 1u);
    EXPECT_EQ(s().siege.splitWeapons.front(), rock);
    EXPECT_TRUE(s().siege.weaponTimer.has_value());
    // The check ends the shot when the rock comes to rest: a poof, and the camera goes back.
    ASSERT_TRUE(RunUntil([this] { return s().siege.splitWeapons.empty(); }, 20000));
    EXPECT_TRUE(rock->isRemoved());
    EXPECT_EQ(PoofsFrom(before), 1);
    EXPECT_TRUE(s().siege.returnWorld.has_value());
}

// Fast enough that all three pieces are past x 1600 at the same check: the one pass takes them all, the
// removal of one never hiding the next from it.
TEST_F(Split, OneCheckTakesEveryPieceThatIsDone) {
    Open({R"(<circle name="rock" ximp="150" yimp="-40" split="3"/>)"});
    ASSERT_TRUE(StartAndRelease());
    ASSERT_TRUE(RunUntil([this] { return s().siege.splitWeapons.size() == 3; }, 3000));
    std::vector<ProjectilePtr> pieces = s().siege.splitWeapons;
    ASSERT_TRUE(RunUntil([this] { return s().siege.splitWeapons.size() < 3; }, 5000));
    for (const ProjectilePtr& piece : pieces) {
        EXPECT_GT(piece->x, SPLIT_PIECE_X_LIMIT);
        EXPECT_TRUE(piece->isRemoved());
    }
    EXPECT_TRUE(s().siege.splitWeapons.empty());
    EXPECT_FALSE(s().siege.currentWeapon) << "the launched rock was among them";
    EXPECT_FALSE(s().siege.weaponTimer);
    EXPECT_TRUE(s().siege.returnWorld.has_value());
}

// A rock that never reaches the restrict line: one that comes to rest short of it, one thrown backwards out of
// the world. Its shot ends as a split piece's would, and it never splits.
struct ShortRock {
    const char* name;
    const char* armory;
};

class RockShortOfTheLine : public Split, public ::testing::WithParamInterface<ShortRock> {};

TEST_P(RockShortOfTheLine, EndsItsShot) {
    Open({GetParam().armory});
    ASSERT_TRUE(StartAndRelease());
    const ProjectilePtr rock = Flying();
    const std::size_t before = SoundCount();
    double farthest = rock->x;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (!rock->isRemoved()) farthest = std::max(farthest, rock->x);
            return s().siege.returnWorld.has_value();
        },
        20000));
    EXPECT_LT(farthest, s().scene.restrictLineX);
    EXPECT_TRUE(rock->isRemoved());
    EXPECT_EQ(PoofsFrom(before), 1);
    EXPECT_EQ(Projectiles(), 0);
    EXPECT_FALSE(s().siege.weaponTimer);
    ASSERT_TRUE(RunUntil([this] { return s().outcome.levelWon.has_value(); }, 2000));
}

INSTANTIATE_TEST_SUITE_P(Throws, RockShortOfTheLine,
                         ::testing::Values(ShortRock{"ComesToRest", R"(<circle name="rock" ximp="5" yimp="-5"/>)"},
                                           ShortRock{"LeavesTheWorldLeft",
                                                     R"(<circle name="rock" ximp="-30" yimp="-10"/>)"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zorvath::testing
