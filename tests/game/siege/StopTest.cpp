/*
 * Presses the stop button at chosen moments of a shot and checks that the attack leaves no trace.
 * Each moment brings its own armory and a condition on the running siege; SetUp builds a small
 * castle and records the build state and the engine's counts, and StopAtTheMoment plays up to the
 * condition and stops. One test then compares everything with those records, at once and again
 * after a long wait, and the other starts a new attack straight away and checks that it begins at
 * the first shot.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "game/siege/Bomb.h"
#include "game/siege/Impact.h"
#include "game/siege/Shot.h"
#include "tests/game/siege/SiegeScene.h"

namespace zorvath::testing {
namespace {

// A stop pressed at one moment of a shot.
struct Moment {
    const char* name;
    const char* armory;
    // RunUntil asks this before each frame, so the stop is pressed at the first frame boundary
    // where it holds.
    std::function<bool(Siege&)> reached;
};

class StopDuring : public Siege, public ::testing::WithParamInterface<Moment> {
protected:
    void SetUp() override {
        Open({GetParam().armory});
        // A small castle in the projectiles' way and beyond, with an undo history.
        ASSERT_NE(Tap(STONE_MODE, {660, 770}), nullptr);
        ASSERT_NE(Tap(MUD_MODE, {900, 785}), nullptr);
        ASSERT_NE(Tap(WOOD_MODE, {1050, 785}), nullptr);
        s().editing.currentTool = NO_TOOL;
        game.frames(1);
        // The references are taken with the castle standing and no attack begun, so whatever a
        // shot adds to them has to be gone again after the stop.
        built = BuildState();
        timers = game.engine().timers().count();
        transitions = game.engine().transitions().count();
        frameListeners = game.engine().frameListeners().count();
    }

    void StopAtTheMoment() {
        PressStart();
        // 20000 ms is 1200 frames at 60 a second, and a moment that has not come by then fails
        // here instead of confusing the checks that follow.
        ASSERT_TRUE(RunUntil([this] { return GetParam().reached(*this); }, 20000)) << "the moment never came";
        ASSERT_TRUE(s().toolbar.buttons.stopButton.isActive);
        PressStop();
        ASSERT_TRUE(s().sim.simStopped);
    }

    nlohmann::json BuildState() {
        const nlohmann::json dump = game.engine().dump()["game"];
        return {{"lines", dump["lines"]}, {"brickblocks", dump["brickblocks"]}, {"UndoStack", dump["UndoStack"]},
                {"levelData", dump["levelData"]}, {"characters", dump["characters"]}};
    }
    // Counts the existing bodies by name. A body that is listed but no longer exists still makes
    // an entry, with a count of 0, so comparing the whole map catches that too.
    std::map<std::string, int> Bodies() {
        std::map<std::string, int> names;
        for (const auto& body : s().sim.world->bodies()) names[body->myName()] += body->exists();
        return names;
    }

    nlohmann::json built;
    int timers = 0, transitions = 0, frameListeners = 0;
};

TEST_P(StopDuring, LeavesBuildModeAsItWasAndNothingOfTheShotActsLater) {
    StopAtTheMoment();
    const SiegeState& siege = s().siege;
    EXPECT_FALSE(siege.currentWeapon);
    EXPECT_TRUE(siege.splitWeapons.empty());
    EXPECT_TRUE(siege.stuckWeapons.empty());
    EXPECT_FALSE(siege.weaponTimer || siege.returnTimer || siege.returnWorld || siege.returnBackground);
    EXPECT_FALSE(siege.follow);
    EXPECT_EQ(siege.weaponIndex, 1);
    // One body for each ground segment is all that may remain: the castle's bodies have to go as
    // well as the projectile's.
    EXPECT_EQ(Bodies(), (std::map<std::string, int>{{"ground", int(s().world.groundSegments.size())}}));

    // The camera goes home in a second; the stop's own sounds are over in the frame it was pressed.
    game.waitMs(1200);
    const std::size_t quiet = SoundCount();
    const double worldX = s().world.drawingScreen->x, worldY = s().world.drawingScreen->y;
    // Longer than anything of a shot waits: the fuse, the dust, the checks, the camera's return.
    game.waitMs(BOMB_FUSE_MS + BLAST_AFTER_MS + CAMERA_RETURN_MS);
    EXPECT_EQ(SoundsFrom(quiet), std::vector<std::string>{});
    EXPECT_EQ(s().world.drawingScreen->x, worldX);
    EXPECT_EQ(s().world.drawingScreen->y, worldY);
    // Compared with the counts from before the attack and not with zero, which allows for whatever
    // build mode itself keeps running.
    EXPECT_EQ(game.engine().timers().count(), timers);
    EXPECT_EQ(game.engine().transitions().count(), transitions);
    EXPECT_EQ(game.engine().frameListeners().count(), frameListeners);
    EXPECT_FALSE(s().sim.world->isRunning());

    EXPECT_EQ(BuildState(), built);
    EXPECT_EQ(s().editing.currentTool, NO_TOOL);
    EXPECT_FALSE(siege.siegeEngine->isVisible);
    EXPECT_TRUE(siege.siegeEngineImg->isVisible);
    EXPECT_FALSE(siege.siegeEngine->isPlaying());
    EXPECT_EQ(siege.siegeEngine->currentFrame(), 1);
}

// A start right after the stop: the new attack begins at its first shot, the siege engine still until the
// camera is at the camp, whatever the stopped shot had pending.
TEST_P(StopDuring, AStartRightAfterBeginsTheAttackAfresh) {
    StopAtTheMoment();
    game.frames(1);
    PressStart();
    // An index into all recorded audio calls, not a number of sounds; SoundsFrom picks the played
    // files out from there on.
    const std::size_t started = SoundCount();
    ASSERT_TRUE(RunUntil([this] { return s().toolbar.buttons.stopButton.isActive; }, 3000));
    // By the time the stop button is back, the stretch alone has sounded. A release still pending
    // from the stopped shot would show up here as a second file.
    EXPECT_EQ(SoundsFrom(started), std::vector<std::string>{"zorvath-stretch.mp3"});
    ASSERT_TRUE(RunUntil([this] { return Flying() != nullptr; }, 2000));
    const std::vector<std::string> sounds = SoundsFrom(started);
    ASSERT_GE(sounds.size(), 2u);
    EXPECT_EQ(sounds[1], "zorvath-release.mp3");
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "zorvath-release.mp3"), 1);
    // The index already points past the shot in flight, so 2 means that the first entry has been
    // thrown.
    EXPECT_EQ(s().siege.weaponIndex, 2);
    // This tells most in TheCameraReturn, whose armory has two kinds: an attack that went on where
    // it was stopped would throw the rock and not the sticky.
    EXPECT_EQ(Flying()->projectileKind->name, s().scene.levelData->armory.front().name);
}

// Asks for a body as well as the name, since a projectile that is still being loaded has none yet.
bool Released(Siege& t, const char* type) {
    const ProjectilePtr& w = t.Weapon();
    return w && w->body && w->projectileKind->name == type;
}

// Each armory is one that can reach its moment: three watched pieces need a rock with split 3, a
// blast needs a bomb.
INSTANTIATE_TEST_SUITE_P(
    Moments, StopDuring,
    ::testing::Values(
        Moment{"SiegeEngineDrawing", R"(<circle name="rock" ximp="38" yimp="-21" split="3"/>)",
               [](Siege& t) { return t.StopShown() && t.Engine()->currentFrame() >= 3; }},
        Moment{"Loading", R"(<circle name="rock" ximp="38" yimp="-21" split="3"/>)",
               [](Siege& t) { return t.Weapon() && !t.Weapon()->body; }},
        Moment{"InFlight", R"(<circle name="rock" ximp="38" yimp="-21" split="3"/>)",
               [](Siege& t) { return Released(t, "rock") && t.Weapon()->x > 250; }},
        Moment{"SplitPiecesWatched", R"(<circle name="rock" ximp="38" yimp="-21" split="3"/>)",
               [](Siege& t) { return t.Attack().splitWeapons.size() == 3; }},
        Moment{"ACowAfterItsFirstHit", R"(<circle name="cow" ximp="60" yimp="-30"/>)",
               [](Siege& t) { return Released(t, "cow") && t.Weapon()->isHit; }},
        Moment{"AMaceHeld", R"(<circle name="sticky" ximp="60" yimp="-20"/>)",
               [](Siege& t) { return !t.Attack().stuckWeapons.empty(); }},
        Moment{"ABombsFuse", R"(<circle name="bomb" ximp="60" yimp="-33"/>)",
               [](Siege& t) { return Released(t, "bomb") && t.Weapon()->isHit; }},
        Moment{"AfterABlast", R"(<circle name="bomb" ximp="60" yimp="-33"/>)",
               [](Siege& t) { return t.Attack().returnTimer && !t.Weapon(); }},
        Moment{"TheCameraReturn", R"(<circle name="sticky" ximp="60" yimp="-20"/><circle name="rock" ximp="38" yimp="-21"/>)",
               [](Siege& t) { return t.Attack().returnWorld.has_value(); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zorvath::testing
