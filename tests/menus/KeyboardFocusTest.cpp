/*
 * Plays scripted key presses into the app and checks where the focus ring goes on the level list,
 * its windows and the alerts. Results are read back from the engine's JSON dump or from the app's
 * own objects once the keys have run. Where settings are seeded, that happens before start(),
 * which keeps the first-launch help off the list; the last test seeds nothing in order to get that
 * help. The list's ring starts hidden, so a first key goes on showing it before the list tests
 * press anything.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/app/AppRun.h"

namespace zorvath::testing {
namespace {

// Takes a fresh dump at every call, so a value read before a key press does not follow the ring
// afterwards.
nlohmann::json listFocus(AppRun& run) { return run.t.engine().dump()["levelsScreen"]["focus"]; }
nlohmann::json windowFocus(AppRun& run) { return run.t.engine().dump()["levelsScreen"]["windowFocus"]; }

// Tab until the ring is on `name`; a ring that never gets there fails.
void tabTo(AppRun& run, const std::string& name) {
    // The name is checked before each Tab, so no key is sent when the ring is already there. The
    // assertion below ends only this helper: the calling test runs on with the ring elsewhere.
    for (int i = 0; i < 12 && listFocus(run)["focus"] != name; ++i) run.t.run("key tab");
    ASSERT_EQ(listFocus(run)["focus"], name);
}

TEST(KeyboardFocus, TheListShowsNoRingUntilAKeyMovesItThenTheArrowsGoToTheNearestButton) {
    AppRun run;
    // Levels 4 and 5 are left out of the store and so are locked, which gives the arrows three
    // stops in the row.
    run.seedSettings({{levelKey(1), LEVEL_OPEN}, {levelKey(2), LEVEL_OPEN}, {levelKey(3), LEVEL_OPEN}});
    run.start();
    EXPECT_EQ(listFocus(run)["shown"], false);
    EXPECT_EQ(listFocus(run)["focus"], "level1");
    // Enter before any arrow opens nothing: the player cannot see what it would press.
    run.t.run("key enter\nwait 100");
    EXPECT_EQ(run.t.engine().dump()["screen"], "levels");

    run.t.run("key right");
    EXPECT_EQ(listFocus(run)["shown"], true);
    EXPECT_EQ(listFocus(run)["focus"], "level1") << "the first key shows the ring where it is";
    // The steps are one walk, each starting where the one before landed: down from level2 reaches
    // buy, two lefts reach close, right returns to info, and up from there gives level1. Changing
    // the order changes the landings.
    const struct {
        const char* key;
        const char* lands;
    } steps[] = {{"right", "level2"}, {"right", "level3"}, {"left", "level2"},
                 // Levels 4 and 5 are locked: down goes past them to the bottom row.
                 {"down", "buy"},     {"left", "info"},    {"left", "close"}, {"right", "info"},
                 {"up", "level1"}};
    for (const auto& step : steps) {
        run.t.run(std::string("key ") + step.key);
        EXPECT_EQ(listFocus(run)["focus"], step.lands) << "after " << step.key;
    }
    // The ring goes round the button it names.
    const nlohmann::json ring = listFocus(run)["ring"];
    // The walk ended on level1, which is entry 0 here. The strict comparisons want the ring
    // outside the button on all four sides.
    const engine::Bounds b = run.levelsScreen().levelButtons[0]->contentBounds();
    EXPECT_LT(ring["left"].get<double>(), b.xMin);
    EXPECT_GT(ring["right"].get<double>(), b.xMax);
    EXPECT_LT(ring["top"].get<double>(), b.yMin);
    EXPECT_GT(ring["bottom"].get<double>(), b.yMax);
    run.t.run("screenshot " + std::string(ZORVATH_TEST_BINARY_DIR) + "/levels-focus-ring.png");
}

TEST(KeyboardFocus, EnterPressesWhatTheRingIsOnInTheListTheCreditsAndTheAlerts) {
    AppRun run;
    run.seedSettings({{levelKey(1), LEVEL_OPEN}});
    run.start();
    run.t.run("key tab");
    tabTo(run, "audio");
    run.t.run("key enter");
    EXPECT_FALSE(run.app->globals().isAudioOn) << "Enter on the audio switch turns the sound off";

    tabTo(run, "info");
    // Space stands in for Enter here, so both keys are seen to press a button.
    run.t.run("key space\nwait 100");
    ASSERT_NE(run.app->levels().creditsWindow(), nullptr);
    EXPECT_EQ(windowFocus(run)["focus"], "close");
    EXPECT_EQ(windowFocus(run)["shown"], true) << "a window shows its ring at once";
    run.t.run("key left");
    EXPECT_EQ(windowFocus(run)["focus"], "visit");
    run.t.run("key tab\nkey tab");
    EXPECT_EQ(windowFocus(run)["focus"], "close");
    run.t.run("key enter\nwait 100");
    EXPECT_EQ(run.app->levels().creditsWindow(), nullptr);
    EXPECT_EQ(listFocus(run)["focus"], "info") << "the list's ring stayed where it was";

    // The exit question: the ring starts on "Yes", Right takes it to "No", Enter answers that.
    run.t.run("key escape\nwait 50");
    ASSERT_EQ(run.t.alerts().shown().size(), 1u);
    EXPECT_EQ(run.t.engine().dump()["alertPanel"]["focus"], "Yes");
    run.t.run("key right");
    EXPECT_EQ(run.t.engine().dump()["alertPanel"]["focus"], "No");
    run.t.run("key enter\nwait 50");
    EXPECT_FALSE(run.t.engine().exitRequested());
    ASSERT_EQ(run.t.alerts().shown().size(), 1u);
    // Answers count from 1, so "No", the second button, is 2. An answered alert stays in shown(),
    // which is why the size is still 1 although the panel has gone.
    EXPECT_EQ(run.t.alerts().shown()[0].answer, 2);
    EXPECT_TRUE(run.t.engine().dump()["alertPanel"].is_null());

    tabTo(run, "level1");
    run.t.run("key enter\nwait 500");
    EXPECT_EQ(run.t.engine().dump()["screen"], "game");
}

TEST(KeyboardFocus, ShiftTabStepsBackOnTheListItsWindowsAndTheAlerts) {
    AppRun run;
    run.seedSettings({{levelKey(1), LEVEL_OPEN}});
    run.start();
    run.t.run("key tab");
    // Each ring: Tab forward, Shift+Tab back to where it was, and from the first round to the last.
    auto stepsBack = [&run](const std::function<nlohmann::json()>& focus, const char* where) {
        SCOPED_TRACE(where);
        // Needs at least three stops, because the last must differ from both the first and the
        // second; the two-button alert is therefore checked apart. The ring ends where it began.
        const nlohmann::json first = focus();
        run.t.run("key tab");
        const nlohmann::json second = focus();
        EXPECT_NE(second, first);
        run.t.run("key shift+tab");
        EXPECT_EQ(focus(), first);
        run.t.run("key shift+tab");
        EXPECT_NE(focus(), first);
        EXPECT_NE(focus(), second) << "round to the last";
        run.t.run("key tab");
        EXPECT_EQ(focus(), first);
    };
    stepsBack([&run] { return listFocus(run)["focus"]; }, "the list");
    tabTo(run, "info");
    run.t.run("key enter\nwait 100");
    ASSERT_NE(run.app->levels().creditsWindow(), nullptr);
    stepsBack([&run] { return windowFocus(run)["focus"]; }, "the credits");
    // The first Escape closes the credits, the second reaches the list and brings up the exit
    // question.
    run.t.run("key escape\nkey escape\nwait 50");
    ASSERT_EQ(run.t.alerts().shown().size(), 1u);
    // Two buttons: back from the first is the second, as forward is.
    run.t.run("key shift+tab");
    EXPECT_EQ(run.t.engine().dump()["alertPanel"]["focus"], "No");
    run.t.run("key shift+tab");
    EXPECT_EQ(run.t.engine().dump()["alertPanel"]["focus"], "Yes");
}

TEST(KeyboardFocus, TheFirstLaunchsHelpLeafsWithEnterAndEscapeClosesIt) {
    for (const bool leafThrough : {true, false}) {
        SCOPED_TRACE(leafThrough ? "Enter on every page" : "Escape");
        AppRun run;
        run.start();
        ASSERT_NE(run.app->levels().helpWindow(), nullptr);
        EXPECT_EQ(windowFocus(run)["focus"], "next");
        if (leafThrough) {
            // The help opens on page 1, so six presses reach page 7 and the seventh, after the
            // loop, closes it.
            for (int page = 2; page <= 7; ++page) {
                run.t.run("key enter");
                EXPECT_EQ(run.app->levels().helpWindow()->page(), page);
            }
        }
        run.t.run(leafThrough ? "key enter" : "key escape");
        EXPECT_EQ(run.app->levels().helpWindow(), nullptr);
        EXPECT_TRUE(run.t.alerts().shown().empty()) << "the key that closed the help asks nothing more";
    }
}

}  // namespace
}  // namespace zorvath::testing
