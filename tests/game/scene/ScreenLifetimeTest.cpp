#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/Tools.h"
#include "game/scene/GameScreenDump.h"
#include "game/view/Zoom.h"
#include "tests/game/EditorFixture.h"

namespace zorvath::testing {
namespace {

class ScreenLifetime : public Editor {
protected:
    engine::Engine& e() { return game.engine(); }
    // Starts one of everything the screen schedules: a glide after a flick, a zoom step, the shortage
    // pop-up and its fade, a toolbar press still held.
    void StartEverything() {
        run("drag 300 300 800 300 500\ndrag 600 300 800 300 100\n");
        ASSERT_EQ(e().frameListeners().count(), 1) << "the glide";
        StepZoom(screen.context(), screen.state().camera, screen.state().world, true);
        s().scene.levelData->nMudBricks = 0;
        ASSERT_EQ(Tap(MUD_MODE, {1020, 450}), nullptr);
        ASSERT_TRUE(ShortageShown());
        ASSERT_GE(e().timers().count(), 1);
        ASSERT_GE(e().transitions().count(), 1);
    }
    void run(const std::string& script) { game.run(script); }
};

TEST_F(ScreenLifetime, ClearingTheLevelCancelsWhatItStarted) {
    StartEverything();
    screen.ClearLevel();
    EXPECT_EQ(e().timers().count(), 0);
    EXPECT_EQ(e().transitions().count(), 0);
    EXPECT_EQ(e().frameListeners().count(), 0);
    game.waitMs(2000);
    // And the next level starts clean.
    ASSERT_NE(screen.LoadLevel(2, 0), nullptr);
    EXPECT_EQ(e().timers().count(), 1) << "only the opening move";
}

// The application makes one game screen for good, but nothing stops a second on the same engine: the first
// must leave no listener behind that would reach into it.
TEST_F(ScreenLifetime, AReplacedScreenLeavesNothingThatReachesIntoIt) {
    auto first = std::make_unique<GameScreen>(e(), globals, [] {}, TestLevelsDir());
    ASSERT_NE(first->LoadLevel(1, 0), nullptr);
    FinishOpeningMove(game);
    first.reset();

    EXPECT_EQ(e().dump()["game"], DumpGameScreen(s())) << "the dump shows the screen still alive";
    const PiecePtr piece = Tap(STONE_MODE, {1020, 660});
    ASSERT_NE(piece, nullptr);
    run("key ctrl+z\nkey left\nwheel 400 300 1\n");
    EXPECT_TRUE(piece->removed) << "Ctrl+Z reached the live screen";
    EXPECT_TRUE(s().editing.UndoStack.empty());

    // Nor does a screen destroyed in the middle of everything.
    first = std::make_unique<GameScreen>(e(), globals, [] {}, TestLevelsDir());
    ASSERT_NE(first->LoadLevel(1, 0), nullptr);
    first.reset();
    screen.ClearLevel();
    EXPECT_EQ(e().timers().count(), 0);
    EXPECT_EQ(e().transitions().count(), 0);
    EXPECT_EQ(e().frameListeners().count(), 0);
    run("key ctrl+z\nkey left\nwheel 400 300 1\nwait 2000\n");
}

}  // namespace
}  // namespace zorvath::testing
