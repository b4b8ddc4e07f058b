/*
 * Draws the outcome screens to PNG files and checks that a chosen element can be seen in each
 * picture. The fixture puts a loaded level into the state an attack ends in without playing one; a
 * test then marks the dead, sets the material, shows a screen and takes the shot. Figures and
 * material have to be set before the screen is shown, and the element is looked up on the screen
 * shown last.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "game/outcome/LevelCompleteScreen.h"
#include "game/outcome/Overview.h"
#include "game/outcome/PromoScreen.h"
#include "game/outcome/ScoreLabels.h"
#include "engine/render/StageRenderer.h"
#include "game/scene/GameScreen.h"
#include "tests/support/ScreenshotCheck.h"
#include "tests/support/TestEngine.h"

namespace zorvath {
namespace {

// The end of an attack on shipped level 3, drawn: the world shown whole, then the screen that follows.
class OutcomeScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(screen.LoadLevel(3, 0), nullptr) << screen.loadError();
        game.waitMs(1600);
        // The end view is set directly in place of the camera move. World and background take the
        // same position and scales, or they would be drawn out of step, and the zoom factor is set
        // to agree with them.
        auto& world = *s().world.drawingScreen;
        world.x = world.y = 0;
        world.xScale = OVERVIEW_X_SCALE;
        world.yScale = OVERVIEW_ZOOM;
        auto& background = *s().world.backgroundGroup;
        background.x = background.y = 0;
        background.xScale = OVERVIEW_X_SCALE;
        background.yScale = OVERVIEW_ZOOM;
        s().camera.zoomFactor = OVERVIEW_ZOOM;
        // The grid and the build controls are away by now.
        s().world.gridLayer->isVisible = false;
        const ToolbarButtons& bar = s().toolbar.buttons;
        for (const auto& group : {bar.buildGroup, bar.topLeftGroup, bar.topRightGroup}) {
            group->isVisible = false;
        }
    }
    GameState& s() { return screen.state(); }
    Character& Figure(const char* myName) {
        for (Character& c : s().world.characters) {
            if (c.myName == myName) return c;
        }
        throw std::runtime_error(std::string("no ") + myName);
    }
    // Three pieces of a budget of 10, enough for the win screens to show Coin3.png, which their
    // tests look for.
    void LeaveSomeMaterial() {
        GameLevelData& d = *s().scene.levelData;
        d.nWood = 2;
        d.nStoneBlocks = 1;
        d.nMudBricks = 0;
        s().budget.totalMaterial = 10;
    }
    // The files go beside the test binary and not into the temporary directory, so they can be
    // looked at after the run. The path is returned even if drawing failed; that failure is
    // already recorded.
    std::string Shot(const std::string& name) {
        const std::string path = std::string(ZORVATH_TEST_BINARY_DIR) + "/outcome-" + name + ".png";
        EXPECT_TRUE(game.screenshot(path));
        return path;
    }
    // The level-complete screen's element showing this picture.
    engine::DisplayObject& Element(const std::string& file) {
        // Searches the direct children and skips those that are not images. The reference is good
        // for as long as this screen is shown; a picture that is not there throws.
        for (const engine::DisplayPtr& child : s().outcome.levelCompleteScreen->children()) {
            if (const auto* image = dynamic_cast<const engine::Image*>(child.get()); image && image->file == file) {
                return *child;
            }
        }
        throw std::runtime_error("no " + file);
    }

    testing::TempDir data;
    testing::TestEngine game{data.path()};
    Globals globals;
    // Declared last because it is built on the engine and the globals; its way back to the list
    // does nothing here.
    GameScreen screen{game.engine(), globals, [] {}};
};

TEST_F(OutcomeScreenshot, AWinWithItsLabelsThenItsScreenWithCoins) {
    Figure("Guard").figure->index = 3;
    LeaveSomeMaterial();
    DisplayScore(screen);
    game.frames(20);
    const std::string labels = Shot("win-labels");
    testing::ExpectScreenshotShows(game, labels, *s().outcome.scoreLabels.front(), {5, 5});

    LoadLevelCompleteScreen(screen, true);
    // Gives the coins time to grow to full size before the shot.
    game.waitMs(600);
    const std::string win = Shot("win");
    testing::ExpectScreenshotShows(game, win, Element("Coin3.png"), {20, 20});
}

// The account of a win at a cost, drawn on the content's own size and on a large screen: the verdict in words,
// the breakdown beside the coins, nothing under a button.
TEST_F(OutcomeScreenshot, AWinAtACostAtTwoSizes) {
    Figure("Queen").isDead = true;
    Figure("Guard").figure->index = 2;
    LeaveSomeMaterial();
    LoadLevelCompleteScreen(screen, true);
    game.waitMs(600);
    const std::string shot = Shot("win-at-a-cost");
    testing::ExpectScreenshotShows(game, shot, Element("Coin3.png"), {20, 20});

    engine::Offscreen large(1920, 1080, ZORVATH_TEST_ASSETS_DIR, game.engine().fonts());
    ASSERT_TRUE(large.drawable());
    // The same stage is drawn again at 1920x1080 without loading the screen anew, so both pictures
    // show one and the same state.
    large.renderStage(game.engine().stage());
    EXPECT_TRUE(large.savePng(std::string(ZORVATH_TEST_BINARY_DIR) + "/outcome-win-at-a-cost-1920x1080.png"));
}

TEST_F(OutcomeScreenshot, ALossOfEachReason) {
    Figure("Noble").isDead = true;
    Figure("Guard").isDead = true;
    Figure("Queen").isDead = true;
    LoadLevelCompleteScreen(screen, false);
    testing::ExpectScreenshotShows(game, Shot("loss-three-dead"), Element("Pillaged1.png"), {20, 20});

    // Now all four are dead and both rules of a loss apply; the picture for the royals is the one
    // that wins.
    Figure("King").isDead = true;
    LoadLevelCompleteScreen(screen, false);
    testing::ExpectScreenshotShows(game, Shot("loss-royals-dead"), Element("Pillaged2.png"), {20, 20});
}

TEST_F(OutcomeScreenshot, ThePromotion) {
    LoadLevelCompleteScreen(screen, true);
    // Called directly, since level 3 is not the last level and its next button would lead to
    // another one.
    ShowPromoScreen(screen);
    const std::string path = Shot("promo");
    // The close button is the last child of the promotion.
    auto& close = *s().outcome.promoScreen->children().back();
    testing::ExpectScreenshotShows(game, path, close, {480, 630});
}

}  // namespace
}  // namespace zorvath
