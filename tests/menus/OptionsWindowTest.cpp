/*
 * Drives the options window with keys and mouse in a full game run and checks the window settings,
 * the saved store and the game beneath. The fixture seeds one open level and launches; a test may
 * launch again on the same store to see what was kept. State is read from fresh dumps, in which
 * the options entry is null while the window is closed. The controls are a second page of the same
 * window, so leaving them takes one Escape back to the options and another to close.
 */
#include "menus/OptionsWindow.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/app/WinRun.h"

namespace zorvath::testing {
namespace {

// Aims at the middle of the item: edges 100 and 300 give 200. The closing newline lets another
// command follow in the same script.
std::string tapOnItem(const nlohmann::json& item) {
    return "tap " + std::to_string((item["left"].get<double>() + item["right"].get<double>()) / 2) + " " +
           std::to_string((item["top"].get<double>() + item["bottom"].get<double>()) / 2) + "\n";
}

// A missing name is recorded as a failure without stopping the test. The zero bounds returned then
// keep callers that read the four edges from failing on absent keys.
nlohmann::json itemNamed(const nlohmann::json& options, const std::string& name) {
    for (const auto& item : options["items"]) {
        if (item["name"] == name) return item;
    }
    ADD_FAILURE() << "no item " << name << " in " << options.dump();
    return {{"left", 0}, {"right", 0}, {"top", 0}, {"bottom", 0}};
}

class Options : public ::testing::Test {
protected:
    // Seeding has to come before the launch: with a level already in the store, the first-launch
    // help does not open over the list and take the keys.
    void SetUp() override {
        run.seedSettings({{levelKey(1), LEVEL_OPEN}});
        run.launch();
    }
    nlohmann::json options() { return run.dump()["options"]; }
    nlohmann::json window() { return run.dump()["window"]; }

    WinRun run;
};

// With the keys alone: open, set both volumes and full screen, leave; the next start finds them again.
TEST_F(Options, KeysSetTheVolumesAndFullScreenAndTheNextStartKeepsThem) {
    run.game->run("key o");
    ASSERT_FALSE(options().is_null());
    EXPECT_EQ(options()["focus"], "music");
    run.game->run("key left\nkey left\nkey left\nkey down\nkey left\nkey left\nkey left\nkey left\nkey left");
    EXPECT_EQ(options()["focus"], "effects");
    // Each Left takes 0.1 off a volume that starts at 1, so three presses give 0.7 for the music
    // and five give 0.5 for the effects. Steps of 0.1 are not exact in binary, hence the small
    // tolerance.
    EXPECT_NEAR(window()["musicVolume"].get<double>(), 0.7, 1e-9);
    EXPECT_NEAR(window()["effectsVolume"].get<double>(), 0.5, 1e-9);
    run.game->run("key tab\nkey enter");
    EXPECT_EQ(window()["fullscreen"], true);
    EXPECT_EQ(options()["fullscreenShown"], "On");
    // Up from the first item comes round to the last.
    run.game->run("key up\nkey up\nkey up");
    // From the full screen switch the three presses go to effects, then music, then round to done.
    EXPECT_EQ(options()["focus"], "done");
    run.game->run("key escape\nwait 100");
    EXPECT_TRUE(options().is_null());
    EXPECT_TRUE(run.game->alerts().shown().empty()) << "the Escape that closed the options asks nothing more";

    // Starts the game again on the same store, so the values below can only have come from what
    // the first run saved.
    run.launch();
    EXPECT_EQ(window()["fullscreen"], true);
    EXPECT_NEAR(window()["musicVolume"].get<double>(), 0.7, 1e-9);
    EXPECT_NEAR(window()["effectsVolume"].get<double>(), 0.5, 1e-9);
    // The music of the new start already plays at the kept volume, under the game's own.
    double musicVolume = -1;
    // Keeps the last volume set on the music channel. The starting -1 makes the check fail if none
    // was ever set.
    for (const auto& call : run.game->audio().calls()) {
        if (call.what == "setVolume" && call.channel == engine::Audio::kStreamChannel) musicVolume = call.volume;
    }
    // The kept 0.7 is multiplied by the game's own 0.5, giving 0.35.
    EXPECT_NEAR(musicVolume, 0.35, 1e-9);
}

TEST_F(Options, TheMouseOpensThemDragsASliderAndPressesTheirButtons) {
    const engine::Bounds b = run.app->levelsScreen()->optionsButton->contentBounds();
    run.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    ASSERT_FALSE(options().is_null());
    const nlohmann::json music = itemNamed(options(), "music");
    const double y = (music["top"].get<double>() + music["bottom"].get<double>()) / 2;
    // From the middle of the track past its left end: nothing below silence.
    run.game->run("drag 480 " + std::to_string(y) + " 100 " + std::to_string(y));
    // The drag ends at x 100, beyond the track, and the value is held at the end of its range, so
    // it is exactly 0.
    EXPECT_DOUBLE_EQ(window()["musicVolume"].get<double>(), 0);
    EXPECT_DOUBLE_EQ(run.dump()["store"]["options"]["musicVolume"].get<double>(), 0) << "kept once let go";
    // The drag moves only the slider it took hold of.
    EXPECT_DOUBLE_EQ(window()["effectsVolume"].get<double>(), 1);
    // The veil keeps a tap from the level button under it.
    run.game->run(tapAt(kLevelButton[0]) + "wait 100");
    EXPECT_EQ(run.dump()["screen"], "levels");

    // The items differ from page to page, so each tap looks its target up in a new dump.
    run.game->run(tapOnItem(itemNamed(options(), "controls")));
    EXPECT_EQ(options()["page"], "controls");
    run.game->run(tapOnItem(itemNamed(options(), "back")));
    EXPECT_EQ(options()["page"], "options");
    run.game->run(tapOnItem(itemNamed(options(), "done")));
    EXPECT_TRUE(options().is_null());
}

TEST_F(Options, F1ShowsTheControlsAndEscapeStepsBack) {
    run.game->run("key f1");
    EXPECT_EQ(options()["page"], "controls");
    EXPECT_EQ(options()["focus"], "back");
    run.screenshot("options-controls");
    run.game->run("key escape");
    EXPECT_EQ(options()["page"], "options");
    run.game->run("key down");
    run.screenshot("options-focus-effects");
    // The focus ring goes round the item it names.
    const nlohmann::json ring = options()["focusRing"];
    const nlohmann::json effects = itemNamed(options(), "effects");
    // Strict on all four sides: a ring lying exactly on the item's edge would fail.
    EXPECT_LT(ring["left"].get<double>(), effects["left"].get<double>());
    EXPECT_GT(ring["right"].get<double>(), effects["right"].get<double>());
    EXPECT_LT(ring["top"].get<double>(), effects["top"].get<double>());
    EXPECT_GT(ring["bottom"].get<double>(), effects["bottom"].get<double>());
    run.game->run("key escape");
    EXPECT_TRUE(options().is_null());
    // Escape on the list itself asks to leave, as before.
    run.game->run("key escape\nwait 50");
    ASSERT_EQ(run.game->alerts().shown().size(), 1u);
}

// F1 and "?" bring the controls up over whatever is shown. Under them the game hears no key and no wheel,
// and an attack pauses until the player goes on.
TEST_F(Options, F1AndTheQuestionMarkShowTheControlsOverTheListItsWindowsAndTheGame) {
    // An assertion that fails in here leaves only the lambda, and the test goes on. The key is a
    // parameter because both F1 and "?" must open the same page.
    auto showControlsAndClose = [&](const char* key, const char* over) {
        SCOPED_TRACE(over);
        run.game->run(std::string("key ") + key);
        ASSERT_FALSE(options().is_null());
        EXPECT_EQ(options()["page"], "controls");
        run.game->run("key escape\nkey escape");
        EXPECT_TRUE(options().is_null());
    };
    showControlsAndClose("?", "the level list");
    for (int i = 0; i < 12 && run.dump()["levelsScreen"]["focus"]["focus"] != "info"; ++i) run.game->run("key tab");
    run.game->run("key enter\nwait 100");
    ASSERT_NE(run.app->levels().creditsWindow(), nullptr);
    showControlsAndClose("f1", "the credits");
    EXPECT_NE(run.app->levels().creditsWindow(), nullptr) << "closing the controls left the credits up";
    run.game->run("key escape");
    EXPECT_EQ(run.app->levels().creditsWindow(), nullptr);

    run.openLevel();
    run.game->run("key f1");
    ASSERT_EQ(options()["page"], "controls");
    // Remembered so that the wheel turn under the controls can be shown to change nothing.
    const double zoom = run.dump()["game"]["zoomFactor"].get<double>();
    run.game->run("key 2\nwheel 480 320 3");
    EXPECT_EQ(run.s().editing.currentTool, NO_TOOL) << "the toolbar's key went to the controls, not the game";
    EXPECT_DOUBLE_EQ(run.dump()["game"]["zoomFactor"].get<double>(), zoom);
    // The same key 2 is sent again once both Escapes have closed the window. That it now picks the
    // stone tool proves the earlier press was held back, not merely without effect.
    run.game->run("key escape\nkey escape\nkey 2");
    EXPECT_EQ(run.s().editing.currentTool, STONE_MODE) << "with the controls gone the game hears the keys again";

    run.game->run("key s");
    ASSERT_EQ(run.s().editing.currentTool, SIM_MODE);
    // Once the camera has reached the camp.
    for (int i = 0; i < 300 && !run.s().toolbar.buttons.speedButton.isActive; ++i) run.game->run("frames 1");
    ASSERT_TRUE(run.s().toolbar.buttons.speedButton.isActive) << "the attack is under way";
    ASSERT_FALSE(run.s().sim.isPaused);
    showControlsAndClose("f1", "the attack");
    // Closing the controls does not resume the attack; it takes the Space below to do that.
    EXPECT_TRUE(run.s().sim.isPaused) << "the attack waits for the player";
    run.game->run("key space");
    EXPECT_FALSE(run.s().sim.isPaused);
}

}  // namespace
}  // namespace zorvath::testing
