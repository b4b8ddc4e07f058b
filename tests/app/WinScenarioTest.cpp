#include <gtest/gtest.h>

#include <filesystem>

#include "tests/app/WinRun.h"
#include "tests/support/Picture.h"

namespace zorvath::testing {
namespace {

// The build state a try again must give back.
nlohmann::json BuildState(WinRun& run) {
    const nlohmann::json game = run.dump()["game"];
    return {{"lines", game["lines"]}, {"brickblocks", game["brickblocks"]}, {"UndoStack", game["UndoStack"]},
            {"levelData", game["levelData"]}, {"characters", game["characters"]}};
}

// Whether the level-complete screen shows this picture.
bool Shows(const nlohmann::json& outcome, const std::string& file) {
    for (const auto& e : outcome["levelCompleteScreen"]) {
        if (e.value("file", "") == file) return true;
    }
    return false;
}

// The tower holds the rock off: both royals unhurt, 2 planks and 2 stones of 6 pieces left, so
// 50 + 50 + bonus 150 + 2 x 3 + 2 x 15 = 286 and two thirds of the budget, three coins.
TEST(WinScenario, ACastleThatHoldsIsScoredStoredAndShownWonAfterARestart) {
    WinRun run;
    // Only level 1 is open: the win must open level 2.
    run.seedSettings({{levelKey(1), LEVEL_OPEN}});
    run.launch();
    EXPECT_EQ(run.levelButton(2)["id"], -1);
    run.openLevel();
    run.buildTower();
    run.startAttack();
    // The barbarians sulk and the points pop up over the figures and the leftover material.
    run.runUntil([&] { return !run.outcome()["scoreLabels"].empty(); });
    run.game->frames(20);
    run.screenshot("scenario-win-labels");
    run.runUntil([&] { return run.outcome()["overlay"] == "levelComplete"; });

    const nlohmann::json o = run.outcome();
    EXPECT_EQ(o["levelWon"], true);
    EXPECT_EQ(o["levelScore"], 286);
    EXPECT_DOUBLE_EQ(o["materialPercentage"].get<double>(), 4 * 100.0 / 6);
    EXPECT_EQ(o["coins"], 3);
    EXPECT_EQ(o["newBest"], true);
    EXPECT_EQ(o["progressSaved"], true);
    EXPECT_TRUE(Shows(o, "A_New_HighScore.png"));
    EXPECT_TRUE(Shows(o, "Coin3.png"));
    const nlohmann::json figures = run.dump()["game"]["characters"];
    for (const auto& figure : figures) EXPECT_FALSE(figure["isDead"].get<bool>());

    const nlohmann::json settings = run.dump()["store"]["settings"];
    EXPECT_EQ(settings[levelKey(1)], 286);
    EXPECT_DOUBLE_EQ(settings[levelmatKey(1)].get<double>(), 4 * 100.0 / 6);
    EXPECT_EQ(settings[levelKey(2)], LEVEL_OPEN);
    EXPECT_FALSE(settings.contains(levelKey(3)));

    // The snapshot that sharing posts: the screen as the player saw it when the outcome showed.
    const Picture snapshot = Picture::read(run.data.path() / "Documents" / "screenshot.jpg");
    EXPECT_EQ(snapshot.width(), 960);
    EXPECT_EQ(snapshot.height(), 640);

    run.game->waitMs(600);  // the coins have grown in
    run.screenshot("scenario-win");

    // All levels: the list shows the win at once, and again after the game has been closed and started anew.
    run.tap(300, 420);
    run.game->waitMs(500);
    ASSERT_EQ(run.dump()["screen"], "levels");
    for (const bool restarted : {false, true}) {
        if (restarted) run.launch();
        SCOPED_TRACE(restarted ? "after a restart" : "back on the list");
        EXPECT_EQ(run.levelButton(1)["score"], "286");
        EXPECT_EQ(run.levelButton(1)["coins"], "Coin3.png");
        EXPECT_EQ(run.levelButton(2)["id"], 2);
        EXPECT_EQ(run.levelButton(3)["id"], -1);
    }
}

// Without the tower the rock reaches the king in the open and kills him: the queen alone wins the level, for
// less than the best, 50 + 2 x 3 + 4 x 15 = 116, with all of the material left.
TEST(WinScenario, ALowerWinSaysGoodJobAndKeepsTheBestWhileTheThriftRises) {
    WinRun run;
    run.seedSettings({{levelKey(1), LEVEL_OPEN}});
    run.launch();
    run.openLevel();
    run.buildTower();
    run.attackUntilTheScreen();
    ASSERT_EQ(run.outcome()["levelScore"], 286);

    // Try again, take the tower down, and let the rock come.
    run.tap(660, 420);
    run.game->waitMs(1300);
    ASSERT_TRUE(run.s().toolbar.buttons.startButton.isActive);
    run.tapOn(*run.s().toolbar.buttons.eraseButton);
    for (const Point at : {Point{975, 585}, Point{975, 645}}) {
        const Point onScreen = WorldToScreenPoint(run.s().camera, run.s().world, at);
        run.tap(onScreen.x, onScreen.y);
    }
    const nlohmann::json blocks = run.dump()["game"]["brickblocks"];
    for (const auto& block : blocks) ASSERT_FALSE(block["isVisible"].get<bool>());
    run.attackUntilTheScreen();

    const nlohmann::json o = run.outcome();
    EXPECT_EQ(o["levelWon"], true);
    EXPECT_EQ(o["levelScore"], 116);
    EXPECT_EQ(o["newBest"], false);
    EXPECT_TRUE(Shows(o, "Good_Job.png"));
    EXPECT_FALSE(Shows(o, "A_New_HighScore.png"));
    EXPECT_DOUBLE_EQ(o["materialPercentage"].get<double>(), 100);
    const nlohmann::json settings = run.dump()["store"]["settings"];
    EXPECT_EQ(settings[levelKey(1)], 286);
    EXPECT_DOUBLE_EQ(settings[levelmatKey(1)].get<double>(), 100);
    run.game->waitMs(600);
    run.screenshot("scenario-win-good-job");
}

// The meadow's three rocks kill the king and the queen: the loss shows how the kingdom fell and writes nothing,
// and trying again gives back the castle and its history as they were before the attack. The one stone block
// lies far right of the kingdom, where no rock comes.
TEST(WinScenario, ALossWritesNothingAndTryAgainGivesBackTheCastle) {
    WinRun run;
    run.seedSettings({{levelKey(1), LEVEL_OPEN}, {levelKey(2), LEVEL_OPEN}});
    run.launch();
    run.openLevel(2);
    run.tapOn(*run.s().toolbar.buttons.materialButton(PieceType::Stone));
    const Point onScreen = WorldToScreenPoint(run.s().camera, run.s().world, {1605, 765});
    run.tap(onScreen.x, onScreen.y);
    const nlohmann::json before = BuildState(run);
    ASSERT_EQ(before["brickblocks"].size(), 1u);
    ASSERT_TRUE(before["brickblocks"][0]["isValid"].get<bool>());
    ASSERT_EQ(before["UndoStack"].size(), 1u);
    const nlohmann::json settingsBefore = run.dump()["store"]["settings"];

    run.attackUntilTheScreen();
    const nlohmann::json o = run.outcome();
    EXPECT_EQ(o["levelWon"], false);
    EXPECT_TRUE(Shows(o, "Title_Pillaged.png"));
    EXPECT_TRUE(Shows(o, "Pillaged2.png"));
    EXPECT_EQ(run.dump()["store"]["settings"], settingsBefore);

    run.tap(660, 420);
    run.game->waitMs(1300);
    ASSERT_TRUE(run.s().toolbar.buttons.startButton.isActive);
    EXPECT_EQ(BuildState(run), before);
}

// Next on the last level leads to the promotion, whose close button leads to the level list; the level opens
// again with the castle it was attacked with.
TEST(WinScenario, NextOnTheLastLevelShowsThePromotionThenTheListAndTheCastleStays) {
    WinRun run;
    std::vector<std::pair<std::string, double>> open;
    for (int n = 1; n <= MAX_LEVELS; ++n) open.emplace_back(levelKey(n), LEVEL_OPEN);
    run.seedSettings(open);
    run.launch(nullptr, "gamePage = https://example.com/zorvath\n");
    run.openLevel(MAX_LEVELS);
    run.buildTower();
    const nlohmann::json built = run.dump()["game"]["brickblocks"];
    run.attackUntilTheScreen();
    ASSERT_EQ(run.outcome()["levelWon"], true);
    EXPECT_EQ(run.dump()["store"]["settings"][levelKey(MAX_LEVELS)], 286);

    run.tap(845, 290);
    ASSERT_EQ(run.outcome()["overlay"], "promo");
    run.screenshot("scenario-promo");
    run.tap(480, 600);  // outside the store's area: nothing
    EXPECT_TRUE(run.game->urls().opened().empty());
    run.tap(480, 465);  // the store button of the picture
    ASSERT_EQ(run.game->urls().opened().size(), 1u);
    EXPECT_EQ(run.game->urls().opened()[0], "https://example.com/zorvath");

    run.tap(850, 60);
    run.game->waitMs(500);
    ASSERT_EQ(run.dump()["screen"], "levels");
    EXPECT_EQ(run.levelButton(MAX_LEVELS)["score"], "286");
    run.openLevel(MAX_LEVELS);
    const nlohmann::json again = run.dump()["game"]["brickblocks"];
    ASSERT_EQ(again.size(), built.size());
    for (std::size_t i = 0; i < built.size(); ++i) {
        for (const char* key : {"x", "y", "rotation", "lineType", "isVisible"}) {
            EXPECT_EQ(again[i][key], built[i][key]) << key << " of block " << i;
        }
    }
}

}  // namespace
}  // namespace zorvath::testing
