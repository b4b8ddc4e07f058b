#include <gtest/gtest.h>

#include <cmath>

#include "game/siege/Impact.h"
#include "game/siege/Shot.h"
#include "game/siege/Split.h"
#include "tests/game/siege/SiegeScene.h"

namespace zorvath::testing {
namespace {

// What a flying projectile showed in one frame.
struct Seen {
    double timeMs;
    std::string picture;
    Point velocity;
};

class Impact : public Siege {
protected:
    // Frames from the release until the projectile is gone; what it showed in each.
    std::vector<Seen> FollowUntilGone(double limitMs) {
        std::vector<Seen> seen;
        EXPECT_TRUE(StartAndRelease());
        const ProjectilePtr weapon = Flying();
        RunUntil(
            [&] {
                if (weapon->isRemoved()) return true;
                std::string picture;
                for (const auto& image : weapon->images) {
                    if (image->isVisible) picture = image->file;
                }
                seen.push_back({NowMs(), picture, weapon->body->linearVelocity()});
                return false;
            },
            limitMs);
        return seen;
    }
    static bool Slow(Point v) { return std::abs(v.x) < SLOW_SPEED && std::abs(v.y) < SLOW_SPEED; }
};

TEST_F(Impact, ACowShowsItsBruisesAndGoesHalfASecondAfterTheCheckFindsItAtRest) {
    // It lands on the flat ground, rolls into a stone block and comes to rest against it.
    Open({R"(<circle name="cow" ximp="60" yimp="-30"/>)"});
    Tap(STONE_MODE, {660, 770});
    const std::vector<Seen> seen = FollowUntilGone(20000);
    ASSERT_FALSE(seen.empty());
    ASSERT_TRUE(s().siege.returnWorld.has_value()) << "the cow's shot has not ended";

    std::vector<std::string> pictures;
    for (const Seen& frame : seen) {
        if (pictures.empty() || pictures.back() != frame.picture) pictures.push_back(frame.picture);
    }
    EXPECT_EQ(pictures, (std::vector<std::string>{"Object_Cow.png", "Object_Cow_Slight.png", "Object_Cow_Extreme.png"}));

    // The checks run every 500 ms from the first hit, each reading the speed the last step left.
    std::size_t hit = 0;
    while (hit < seen.size() && seen[hit].picture == "Object_Cow.png") ++hit;
    const double hitMs = seen[hit].timeMs;
    const double goneMs = seen.back().timeMs + engine::Engine::kFrameMs;
    const double foundMs = goneMs - SLOW_END_DELAY_MS;
    const double checks = (foundMs - hitMs) / SPEED_CHECK_MS;
    EXPECT_GE(checks, 1);
    EXPECT_NEAR(checks, std::round(checks), 1e-6) << "the removal is not 500 ms after a check";
    auto speedReadAt = [&](double checkMs) {
        std::size_t i = 0;
        while (i + 1 < seen.size() && seen[i + 1].timeMs < checkMs - 1) ++i;
        return seen[i].velocity;
    };
    EXPECT_TRUE(Slow(speedReadAt(foundMs))) << "the check that ended it saw it moving";
    EXPECT_FALSE(Slow(speedReadAt(foundMs - SPEED_CHECK_MS))) << "an earlier check saw it at rest";
}

// A mace stays where it first touched, out of the camera's care; the camera holds a second, then goes back.
TEST_F(Impact, AMaceSticksAndTheCameraReturnsASecondLater) {
    Open({R"(<circle name="sticky" ximp="60" yimp="-20"/>)"});
    ASSERT_TRUE(StartAndRelease());
    const ProjectilePtr mace = Flying();
    const std::size_t before = SoundCount();
    ASSERT_TRUE(RunUntil([&mace] { return mace->isHit; }, 5000));
    const double hitMs = NowMs();
    EXPECT_EQ(SoundsFrom(before), std::vector<std::string>{"mace-sticks-to-wall.mp3"});
    EXPECT_FALSE(s().siege.currentWeapon);
    EXPECT_FALSE(s().siege.follow);
    ASSERT_EQ(s().siege.stuckWeapons.size(), 1u);
    EXPECT_EQ(s().siege.stuckWeapons.front(), mace);
    const double worldX = s().world.drawingScreen->x;

    ASSERT_TRUE(RunUntil([this] { return s().siege.returnWorld.has_value(); }, 3000));
    EXPECT_NEAR(NowMs() - hitMs, MACE_HOLD_MS, engine::Engine::kFrameMs + 1e-6);
    EXPECT_NE(worldX, 0) << "the camera had followed the mace";
    ASSERT_TRUE(RunUntil([this] { return s().outcome.levelWon.has_value(); }, 2000));
    EXPECT_DOUBLE_EQ(s().world.drawingScreen->x, 0);
    EXPECT_FALSE(mace->isRemoved());
    EXPECT_TRUE(mace->body->exists());
}

// Past x 1750 a mace, a cow or a bomb has left the castle behind: it goes with a poof where it is.
struct OffToTheRight {
    const char* name;
    const char* armory;
    double kingX;
    bool hitsFirst;  // it touches something on the way, which starts its kind's checks
};

class FliesOff : public Impact, public ::testing::WithParamInterface<OffToTheRight> {};

TEST_P(FliesOff, IsRemovedPastX1750) {
    const OffToTheRight& c = GetParam();
    // The figures stand out of its way.
    Open({c.armory, 800, c.kingX, c.kingX + 60});
    ASSERT_TRUE(StartAndRelease());
    const ProjectilePtr weapon = Flying();
    double lastX = weapon->x;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (!weapon->isRemoved()) lastX = weapon->x;
            return weapon->isRemoved();
        },
        10000));
    EXPECT_GT(lastX, WEAPON_X_LIMIT - 30) << "gone at " << lastX;
    EXPECT_EQ(weapon->isHit, c.hitsFirst);
    EXPECT_TRUE(s().siege.stuckWeapons.empty());
    EXPECT_FALSE(s().siege.weaponTimer) << "its checks or its fuse still run";
    EXPECT_TRUE(s().siege.returnWorld.has_value());
    // Well past the fuse's two seconds: nothing goes off.
    game.waitMs(BOMB_FUSE_MS + 1000);
    for (const std::string& file : SoundsFrom(0)) EXPECT_NE(file, "explosion.mp3");
    EXPECT_EQ(s().outcome.levelWon, true);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FliesOff,
    ::testing::Values(OffToTheRight{"Mace", R"(<circle name="sticky" ximp="400" yimp="-200"/>)", 1500, false},
                      OffToTheRight{"Cow", R"(<circle name="cow" ximp="300" yimp="-150"/>)", 1500, false},
                      // Skims the ground, which lights its fuse, and bounces on out of the world.
                      OffToTheRight{"BombAfterItsFirstHit", R"(<circle name="bomb" ximp="450" yimp="80"/>)", 400,
                                    true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zorvath::testing
