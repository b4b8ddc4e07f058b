#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/Globals.h"
#include "game/scene/GameScreen.h"
#include "game/view/Camera.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestEngine.h"

namespace zorvath::testing {

// The test levels; level 1 is the one most scenarios play on.
inline std::string TestLevelsDir() { return std::string(ZORVATH_TEST_SOURCE_DIR) + "/tests/game/fixtures"; }

// Waits out a level's opening move: its wait, its camera move, and a margin for the frames they start on.
inline void FinishOpeningMove(TestEngine& game) {
    constexpr double kFramesMarginMs = 100;
    game.waitMs(OPENING_WAIT_MS + OPENING_MOVE_MS + kFramesMarginMs);
}

// A headless game with a game screen reading its levels from `levelsDir` (the built assets when empty).
// `returns` counts the trips back to the level list. The screen takes the globals as they are when it is
// made; most of them it reads live, so a test may still change them before it loads a level.
class GameOnLevel : public ::testing::Test {
protected:
    explicit GameOnLevel(std::string levelsDir = TestLevelsDir(), Globals startGlobals = {})
        : globals(startGlobals), screen(game.engine(), globals, [this] { ++returns; }, std::move(levelsDir)) {}

    // Loads the level and waits until its toolbar is up and the world takes touches.
    void OpenLevel(int level = 1) {
        ASSERT_NE(screen.LoadLevel(level, 0), nullptr) << screen.loadError();
        FinishOpeningMove(game);
        ASSERT_TRUE(s().scene.isScreenReady);
    }

    GameState& s() { return screen.state(); }

    TempDir data;
    TestEngine game{data.path()};
    Globals globals;
    int returns = 0;
    GameScreen screen;
};

}  // namespace zorvath::testing
