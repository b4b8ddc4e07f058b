#include <gtest/gtest.h>

#include "game/outcome/OutcomeDump.h"
#include "tests/game/Attack.h"
#include "tests/game/siege/SiegeScene.h"

namespace zorvath::testing {
namespace {

// One mace on the flat test level, a stone out of its way: the attack ends, won, a few seconds after the start.
class StopAtTheEnd : public Siege {
protected:
    void SetUp() override {
        Open({R"(<circle name="sticky" ximp="60" yimp="-20"/>)"});
        ASSERT_NE(Tap(STONE_MODE, {1200, 770}), nullptr);
        s().editing.currentTool = NO_TOOL;
        game.frames(1);
        built = CastleRecord(s());
    }
    nlohmann::json built;
};

// The stop button slides away as the end begins; a tap on it on the way must not cut the end short.
TEST_F(StopAtTheEnd, ATapOnTheSlidingStopButtonLeavesTheEndWholeAndTryAgainStillStops) {
    PressStart();
    ASSERT_TRUE(RunUntil([this] { return s().outcome.levelWon.has_value(); }, 30000));
    for (int frame = 0; frame < 3; ++frame) {
        PressStop();
        game.frames(1);
    }
    EXPECT_FALSE(s().sim.simStopped);
    EXPECT_EQ(s().editing.currentTool, SIM_MODE);

    game.waitMs(4000);
    EXPECT_EQ(DumpOutcome(s())["overlay"], "levelComplete");
    EXPECT_EQ(s().outcome.levelWon, true);
    EXPECT_EQ(s().editing.currentTool, SIM_MODE);
    EXPECT_FALSE(s().toolbar.buttons.startButton.isActive);
    EXPECT_TRUE(s().world.gridLayer && !s().world.gridLayer->isVisible);

    const ui::ButtonPtr retry = OverlayButton(s(), "Btn_TryAgain_Normal.png");
    ASSERT_NE(retry, nullptr);
    game.run(RandomPlayer::TapOn(*retry) + "\nwait 1500");
    EXPECT_TRUE(OverlayButtons(s()).empty());
    EXPECT_TRUE(s().sim.simStopped);
    EXPECT_EQ(s().editing.currentTool, NO_TOOL);
    EXPECT_TRUE(s().toolbar.buttons.startButton.isActive);
    EXPECT_EQ(CastleRecord(s()), built);
    EXPECT_FALSE(s().outcome.levelWon.has_value());

    // The next attack's stop button stops it again.
    PressStart();
    ASSERT_TRUE(RunUntil([this] { return StopShown(); }, 5000));
    PressStop();
    EXPECT_TRUE(s().sim.simStopped);
    EXPECT_EQ(s().editing.currentTool, NO_TOOL);
}

}  // namespace
}  // namespace zorvath::testing
