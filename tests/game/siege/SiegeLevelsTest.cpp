#include <gtest/gtest.h>

#include "common/ProgressStore.h"
#include "game/outcome/EndSequence.h"
#include "game/outcome/OutcomeDump.h"
#include "game/sim/SimMode.h"
#include "tests/support/GameOnLevel.h"

namespace zorvath::testing {
namespace {

// Each shipped level attacked with no castle at all: every shot must end by a rule, and the attack end, by the
// kingdom's fall or with the armory spent.
class SiegeLevelsTest : public GameOnLevel, public ::testing::WithParamInterface<int> {
protected:
    SiegeLevelsTest() : GameOnLevel(std::string()) {}
};

TEST_P(SiegeLevelsTest, EveryShotEndsAndTheAttackComesToItsEnd) {
    OpenLevel(GetParam());
    GameState& s = screen.state();
    ui::ButtonEvent release;
    release.phase = ui::ButtonPhase::Release;
    SimMode(screen, release);
    const int shots = int(s.scene.levelData->armory.size());
    ASSERT_GT(shots, 0);
    auto idle = [&] {
        const SiegeState& siege = s.siege;
        return s.outcome.levelWon.has_value() && !siege.currentWeapon && !siege.weaponTimer && !siege.returnTimer &&
               !siege.returnWorld && siege.splitWeapons.empty();
    };
    // Far longer than any shot's rules allow: 25 s of flight and checks plus the camera's moves, each.
    const long limit = long(shots) * 30 * 60;
    long frames = 0;
    while (!idle() && frames < limit) {
        game.frames(1);
        ++frames;
    }
    EXPECT_GT(frames, 60) << "a shot takes more than a second";
    EXPECT_TRUE(idle()) << "the attack of level " << GetParam() << " hangs at shot " << s.siege.weaponIndex - 1;
    for (const auto& body : s.sim.world->bodies()) {
        const engine::Point at = body->position();
        EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y)) << body->myName();
    }
    // Undefended, the kingdom falls: no level can be won by building nothing.
    EXPECT_EQ(s.outcome.levelWon, false);
    // Its screen follows, and a loss writes nothing of the progress.
    game.waitMs(OVERVIEW_MOVE_MS + LEVEL_COMPLETE_DELAY_MS + 100);
    EXPECT_EQ(DumpOutcome(s)["overlay"], "levelComplete");
    EXPECT_FALSE(game.engine().dump()["store"].contains(SETTINGS_BOX));
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, SiegeLevelsTest, ::testing::Range(1, 6));

}  // namespace
}  // namespace zorvath::testing
