/*
 * Plays one lost attack on a small castle and checks that tapping try again closes the
 * level-complete overlay, stops the simulation and brings back the same castle with its undo
 * history. The state is captured as JSON before the start button is pressed and compared again
 * once the retry has had time to finish.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/editor/SelectionHandle.h"
#include "game/outcome/LevelCompleteScreen.h"
#include "game/outcome/OutcomeDump.h"
#include "tests/game/EditorFixture.h"

namespace zorvath {
namespace {

// A castle on test level 1 that the attack has beaten.
class Retry : public testing::Editor {
protected:
    void SetUp() override {
        Editor::SetUp();
        ASSERT_NE(Tap(STONE_MODE, {960, 660}), nullptr);
        ASSERT_NE(Tap(WOOD_MODE, {1050, 645}), nullptr);
        RemoveRotationHandle(s());
        s().editing.currentTool = NO_TOOL;
    }
    void TapAt(double x, double y) { game.run("tap " + std::to_string(x) + " " + std::to_string(y)); }
    void PressStart() {
        const engine::Bounds b = s().toolbar.buttons.startButton.button->contentBounds();
        TapAt((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    }
    // Picks out the parts of the engine dump that a retry must restore; a difference elsewhere in
    // the dump does not fail the comparison.
    nlohmann::json BuildState() {
        const nlohmann::json dump = game.engine().dump()["game"];
        return {{"lines", dump["lines"]}, {"brickblocks", dump["brickblocks"]}, {"UndoStack", dump["UndoStack"]},
                {"levelData", dump["levelData"]}, {"characters", dump["characters"]}};
    }
};

TEST_F(Retry, TryAgainAfterALossGivesBackTheCastleAndItsHistory) {
    const nlohmann::json before = BuildState();
    PressStart();
    game.waitMs(3000);
    ASSERT_TRUE(s().toolbar.buttons.stopButton.isActive);
    // Passing false forces a loss while the stop button is still up, so the result does not depend
    // on how the attack goes.
    LoadLevelCompleteScreen(screen, false);
    ASSERT_EQ(DumpOutcome(s())["overlay"], "levelComplete");

    TapAt(660, 420);
    EXPECT_EQ(DumpOutcome(s())["overlay"], nullptr);
    EXPECT_TRUE(s().sim.simStopped);
    EXPECT_EQ(s().editing.currentTool, NO_TOOL);
    game.waitMs(1300);
    EXPECT_EQ(BuildState(), before);
    EXPECT_TRUE(s().toolbar.buttons.startButton.isActive);
    EXPECT_FALSE(game.engine().store().openBox("settings").retrieve("level1"));
}

}  // namespace
}  // namespace zorvath
