#include "menus/OptionsWindow.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/app/WinRun.h"

namespace zorvath::testing {
namespace {

std::string tapOnItem(const nlohmann::json& item) {
    return "tap " + std::to_string((item["left"].get<double>() + item["right"].get<double>()) / 2) + " " +
           std::to_string((item["top"].get<double>() + item["bottom"].get<double>()) / 2) + "\n";
}

nlohmann::json itemNamed(const nlohmann::json& options, const std::string& name) {
    for (const auto& item : options["items"]) {
        if (item["name"] == name) return item;
    }
    ADD_FAILURE() << "no item " << name << " in " << options.dump();
    return {{"left", 0}, {"right", 0}, {"top", 0}, {"bottom", 0}};
}

class Options : public ::testing::Test {
protected:
    void SetUp() override {
        run.seedSettings({{levelKey(1), LEVEL_OPEN}});
        run.launch();
    }
    nlohmann::json options() { return run.dump()["levelsScreen"]["options"]; }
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
    EXPECT_NEAR(window()["musicVolume"].get<double>(), 0.7, 1e-9);
    EXPECT_NEAR(window()["effectsVolume"].get<double>(), 0.5, 1e-9);
    run.game->run("key tab\nkey enter");
    EXPECT_EQ(window()["fullscreen"], true);
    EXPECT_EQ(options()["fullscreenShown"], "On");
    // Up from the first item comes round to the last.
    run.game->run("key up\nkey up\nkey up");
    EXPECT_EQ(options()["focus"], "done");
    run.game->run("key escape\nwait 100");
    EXPECT_TRUE(options().is_null());
    EXPECT_TRUE(run.game->alerts().shown().empty()) << "the Escape that closed the options asks nothing more";

    run.launch();
    EXPECT_EQ(window()["fullscreen"], true);
    EXPECT_NEAR(window()["musicVolume"].get<double>(), 0.7, 1e-9);
    EXPECT_NEAR(window()["effectsVolume"].get<double>(), 0.5, 1e-9);
    // The music of the new start already plays at the kept volume, under the game's own.
    double musicVolume = -1;
    for (const auto& call : run.game->audio().calls()) {
        if (call.what == "setVolume" && call.channel == engine::Audio::kStreamChannel) musicVolume = call.volume;
    }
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
    EXPECT_DOUBLE_EQ(window()["musicVolume"].get<double>(), 0);
    EXPECT_DOUBLE_EQ(run.dump()["store"]["options"]["musicVolume"].get<double>(), 0) << "kept once let go";
    EXPECT_DOUBLE_EQ(window()["effectsVolume"].get<double>(), 1);
    // The veil keeps a tap from the level button under it.
    run.game->run(tapAt(kLevelButton[0]) + "wait 100");
    EXPECT_EQ(run.dump()["screen"], "levels");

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

}  // namespace
}  // namespace zorvath::testing
