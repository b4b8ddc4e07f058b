#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "common/Tools.h"
#include "game/outcome/EndSequence.h"
#include "tests/game/Attack.h"
#include "tests/game/RandomPlayer.h"
#include "tests/stress/Seeds.h"
#include "tests/support/GameOnLevel.h"

namespace zorvath::testing {
namespace {

constexpr long kPictureEvery = 120;  // frames between two pictures of the attack

// A random castle of a shipped level, built through the editor as a player would, then the whole attack.
class Soak : public GameOnLevel, public ::testing::WithParamInterface<int> {
protected:
    Soak() : GameOnLevel(std::string()) {}

    // Runs one step of script and keeps it in the record of the run. An alert it raised (no material left) is
    // answered with its last button, as a player reads it and goes on: it holds the screen until then.
    void Play(const std::string& step) {
        game.run(step);
        script += step + "\n";
        if (const std::string answer = AlertAnswer(game.alerts()); !answer.empty()) Play(answer);
    }

    // With ZORVATH_SOAK_SHOTS set to a folder, the run's pictures go there: "soak-<seed>-<moment>.png".
    void Picture(const std::string& moment) {
        const char* folder = std::getenv("ZORVATH_SOAK_SHOTS");
        if (!folder || !*folder) return;
        const std::string file = std::string(folder) + "/soak-" + std::to_string(GetParam()) + "-" + moment + ".png";
        EXPECT_TRUE(game.screenshot(file)) << file;
    }

    std::string script;
};

TEST_P(Soak, TheAttackEndsInItsOutcomeAndRetryGivesTheCastleBack) {
    const int seed = GetParam();
    const int level = 1 + seed % 5;
    OpenLevel(level);
    RandomPlayer player(s(), std::uint32_t(seed));
    BuildRandomCastle(player, s(), [this](const std::string& step) { Play(step); });
    const nlohmann::json before = CastleRecord(s());
    const std::string replay = "level " + std::to_string(level) + ", seed " + std::to_string(seed) +
                               "\nthe castle: " + before.dump() + "\nbuilt by:\n";
    ASSERT_FALSE(s().editing.rotationHandle && s().editing.rotationHandle->obj->isOverlap == true) << replay << script;
    ASSERT_TRUE(s().sim.simStopped && s().editing.currentTool != SIM_MODE && s().toolbar.buttons.startButton.isActive)
        << "the building left build mode\n" << replay << script;

    Picture("built");
    Play(RandomPlayer::TapOn(*s().toolbar.buttons.startButton.button));
    ASSERT_EQ(s().editing.currentTool, SIM_MODE) << replay << script;
    // Far longer than any shot's rules allow: 25 s of flight and checks plus the camera's moves, each.
    const long limit = long(s().scene.levelData->armory.size()) * 30 * 60 + 120;
    long frames = 0;
    for (; !AttackOver(s()) && frames < limit; ++frames) {
        game.frames(1);
        if (frames % kPictureEvery == kPictureEvery - 1) Picture("attack-" + std::to_string(frames + 1));
        const std::string bad = NonFiniteBody(s());
        ASSERT_EQ(bad, "") << "frame " << frames << " of the attack\n" << replay << script;
    }
    EXPECT_GT(frames, 60 * long(s().scene.levelData->armory.size())) << "each shot takes more than a second\n" << replay;
    ASSERT_TRUE(AttackOver(s())) << "the attack hangs at shot " << s().siege.weaponIndex - 1 << "\n"
                                 << replay << script;

    // Then the zoom-out, the barbarians' reaction and the level-complete screen.
    const long screenLimit = long((OVERVIEW_MOVE_MS + LEVEL_COMPLETE_DELAY_MS) * 60 / 1000) + 60;
    for (long f = 0; OverlayButtons(s()).empty() && f < screenLimit; ++f) {
        game.frames(1);
        ASSERT_EQ(NonFiniteBody(s()), "") << "frame " << f << " after the attack\n" << replay << script;
    }
    Picture("outcome");
    const bool won = s().outcome.levelWon.value_or(false);
    const ui::ButtonPtr retry = OverlayButton(s(), "Btn_TryAgain_Normal.png");
    ASSERT_NE(retry, nullptr) << "no level-complete screen after the attack\n" << replay << script;
    EXPECT_NE(OverlayButton(s(), won ? "IconSmall_Next.png" : "Btn_VisitOnFB_normal.png"), nullptr)
        << (won ? "a win" : "a loss") << " without its button\n" << replay;

    // One line a castle, for the run's tally.
    std::cout << "castle " << seed << ", level " << level << ": " << (won ? "won" : "lost") << ", "
              << before["lines"].size() + before["brickblocks"].size() << " pieces, " << frames
              << " frames of attack\n";

    Play(RandomPlayer::TapOn(*retry) + "\nwait 1500");
    Picture("retried");
    EXPECT_TRUE(OverlayButtons(s()).empty()) << replay << script;
    EXPECT_NE(s().editing.currentTool, SIM_MODE) << replay << script;
    EXPECT_TRUE(s().toolbar.buttons.startButton.isActive) << replay << script;
    EXPECT_EQ(CastleRecord(s()), before) << replay << script;
}

INSTANTIATE_TEST_SUITE_P(Castles, Soak, SeedsFromEnvironment(1000));

}  // namespace
}  // namespace zorvath::testing
