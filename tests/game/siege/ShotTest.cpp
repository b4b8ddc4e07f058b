#include <gtest/gtest.h>

#include "game/sim/SimMode.h"
#include "game/siege/Shot.h"
#include "game/view/Camera.h"
#include "tests/game/siege/SiegeScene.h"

namespace zorvath::testing {
namespace {

// One shot of each kind on the flat test level with nothing in its way, from the start button to the end of
// the camera's return: what the player hears, in order, and where the camera comes to rest.
struct WholeShot {
    const char* name;
    const char* armory;
    std::vector<std::string> sounds;
    double groundY = 800;
};

class Shot : public Siege, public ::testing::WithParamInterface<WholeShot> {};

TEST_P(Shot, PlaysItsSoundsInOrderAndTheCameraReturnsToTheCamp) {
    const WholeShot& c = GetParam();
    Open({c.armory, c.groundY});
    PressStart();
    const std::size_t started = SoundCount();
    // The camera's return ends the shot: with one entry in the armory and the royal family standing, the
    // attack is then judged won.
    ASSERT_TRUE(RunUntil([this] { return s().outcome.levelWon.has_value(); }, 30000));
    EXPECT_EQ(SoundsFrom(started), c.sounds);
    EXPECT_EQ(s().outcome.levelWon, true);
    EXPECT_FALSE(s().siege.currentWeapon);
    EXPECT_FALSE(s().siege.follow);
    // The camp's point is the ground's; the camera looks no lower than y 710 would put it.
    const double dy = std::max(0.0, c.groundY - 710);
    EXPECT_DOUBLE_EQ(s().world.drawingScreen->x, 0);
    EXPECT_DOUBLE_EQ(s().world.drawingScreen->y, -dy);
    EXPECT_DOUBLE_EQ(s().world.backgroundGroup->x, SIM_BACKGROUND_X);
    EXPECT_DOUBLE_EQ(s().world.backgroundGroup->y, -dy);
    EXPECT_DOUBLE_EQ(s().world.drawingScreen->xScale, SIM_ZOOM);
}

const std::string kStretch = "zorvath-stretch.mp3", kRelease = "zorvath-release.mp3", kPoof = "poof.mp3";

INSTANTIATE_TEST_SUITE_P(
    Kinds, Shot,
    ::testing::Values(
        // Split in three at the line; all three pieces fly past x 1600 and go at one check.
        WholeShot{"Rock", R"(<circle name="rock" ximp="150" yimp="-40" split="3"/>)",
                  {kStretch, kRelease, kPoof, kPoof, kPoof, kPoof}},
        WholeShot{"BigRock", R"(<circle name="bigrock" ximp="150" yimp="-80" split="2"/>)",
                  {kStretch, kRelease, kPoof, kPoof, kPoof}},
        // Lands, rolls to a stop, and goes 500 ms after the check finds it at rest.
        WholeShot{"Cow", R"(<circle name="cow" ximp="60" yimp="-30"/>)", {kStretch, kRelease, "cow.mp3", kPoof}},
        WholeShot{"Chicken", R"(<circle name="chicken" ximp="20" yimp="-10"/>)",
                  {kStretch, kRelease, "chicken.mp3", kPoof}},
        // Sticks to the ground and stays.
        WholeShot{"Mace", R"(<circle name="sticky" ximp="60" yimp="-20"/>)",
                  {kStretch, kRelease, "mace-sticks-to-wall.mp3"}},
        // Flies over everything and out to the right.
        WholeShot{"MaceOffToTheRight", R"(<circle name="sticky" ximp="400" yimp="-200"/>)",
                  {kStretch, kRelease, kPoof}},
        // Lands and blows up where it came to rest, far from anything.
        WholeShot{"Bomb", R"(<circle name="bomb" ximp="60" yimp="-33"/>)",
                  {kStretch, kRelease, "fuse.mp3", "explosion.mp3"}},
        // A camp higher than y 710: the camera goes back to the top of the world.
        WholeShot{"CampAboveY710", R"(<circle name="sticky" ximp="60" yimp="-20"/>)",
                  {kStretch, kRelease, "mace-sticks-to-wall.mp3"}, 600}),
    [](const auto& info) { return std::string(info.param.name); });

// A level of two shots: the second starts from where the first left the siege engine, with the stretch, once
// the camera is back.
TEST_F(Siege, TheNextShotStartsWhenTheCameraIsBack) {
    Open({R"(<circle name="sticky" ximp="60" yimp="-20"/><circle name="cow" ximp="60" yimp="-30"/>)"});
    ASSERT_TRUE(StartAndRelease());
    ASSERT_TRUE(RunUntil([this] { return s().siege.returnWorld.has_value(); }, 10000));
    const std::size_t returning = SoundCount();
    ASSERT_TRUE(RunUntil([this] { return !s().siege.returnWorld.has_value(); }, 2000));
    EXPECT_EQ(SoundsFrom(returning), std::vector<std::string>{kStretch});
    EXPECT_EQ(s().siege.weaponIndex, 2);
    ASSERT_TRUE(RunUntil([this] { return Flying() != nullptr; }, 2000));
    EXPECT_EQ(Flying()->projectileKind->name, "cow");
    EXPECT_EQ(s().siege.weaponIndex, 3);
    EXPECT_EQ(s().siege.stuckWeapons.size(), 1u) << "the mace stays in the world";
    EXPECT_TRUE(s().siege.stuckWeapons.front()->body->exists());
}

}  // namespace
}  // namespace zorvath::testing
