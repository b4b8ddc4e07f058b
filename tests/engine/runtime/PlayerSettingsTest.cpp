/*
 * Checks how the player's window and volume settings are read from the store, fitted to the
 * screens and carried from one run to the next. The first two tests are tables that go through
 * load and placeOn alone. The last one starts two engines in turn on the same folder, then follows
 * the volumes down to the calls recorded by the audio.
 */
#include "engine/runtime/PlayerSettings.h"

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"
#include "tests/support/TestEngine.h"

namespace zorvath::engine {
namespace {

using testing::TempDir;
using testing::TestEngine;

TEST(PlayerSettings, WhatTheBoxHoldsIsReadWithinBounds) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, BoxValue>> stored;
        PlayerSettings expected;
    };
    // Starts from the default settings and applies one change, so a row names only what differs,
    // and each field it leaves out must come back as its default.
    const auto with = [](auto change) {
        PlayerSettings s;
        change(s);
        return s;
    };
    // Each value is judged by itself, apart from the position, which needs both its parts: windowX
    // alone is dropped. In that same row the width of 1e300, which fits no int, falls back to the
    // default, while the height of 700 beside it is kept.
    const Case cases[] = {
        {"nothing kept", {}, PlayerSettings{}},
        {"all kept",
         {{"windowX", 40.0}, {"windowY", 30.0}, {"windowWidth", 1280.0}, {"windowHeight", 800.0},
          {"fullscreen", 1.0}, {"musicVolume", 0.25}, {"effectsVolume", 0.0}},
         with([](PlayerSettings& s) {
             s.x = 40;
             s.y = 30;
             s.width = 1280;
             s.height = 800;
             s.fullscreen = true;
             s.musicVolume = 0.25;
             s.effectsVolume = 0;
         })},
        {"volumes beyond the slider", {{"musicVolume", 7.0}, {"effectsVolume", -2.0}},
         with([](PlayerSettings& s) { s.effectsVolume = 0; })},
        {"a window smaller than the smallest", {{"windowWidth", 10.0}, {"windowHeight", -500.0}},
         with([](PlayerSettings& s) {
             // Sizes that are too small, or even negative, are raised to the smallest ones and not
             // replaced by the defaults.
             s.width = PlayerSettings::kSmallestWidth;
             s.height = PlayerSettings::kSmallestHeight;
         })},
        {"half a position, or one beyond any desktop, is none",
         {{"windowX", 40.0}, {"windowWidth", 1e300}, {"windowHeight", 700.0}},
         with([](PlayerSettings& s) { s.height = 700; })},
        {"texts where numbers belong", {{"musicVolume", std::string("loud")}, {"fullscreen", std::string("yes")}},
         PlayerSettings{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store for each row, so that no value is left over from the row before.
        TempDir dir;
        BoxStore store = BoxStore::open(dir / "s.sqlite3").store;
        Box box = store.openBox(PlayerSettings::kBox);
        for (const auto& [key, value] : c.stored) box.store(key, value);
        ASSERT_TRUE(box.save());
        const PlayerSettings s = PlayerSettings::load(store);
        EXPECT_EQ(s.x, c.expected.x);
        EXPECT_EQ(s.y, c.expected.y);
        EXPECT_EQ(s.width, c.expected.width);
        EXPECT_EQ(s.height, c.expected.height);
        EXPECT_EQ(s.fullscreen, c.expected.fullscreen);
        EXPECT_DOUBLE_EQ(s.musicVolume, c.expected.musicVolume);
        EXPECT_DOUBLE_EQ(s.effectsVolume, c.expected.effectsVolume);
    }
}

TEST(PlayerSettings, AWindowNeverReopensOffTheScreens) {
    // Two screens side by side: the first covers x from 0 to 1920, the second from 1920 to 3200
    // and is a little lower in height.
    const std::vector<ScreenArea> two{{0, 0, 1920, 1050}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* name;
        std::optional<int> x, y;
        int width, height;
        std::vector<ScreenArea> screens;
        ScreenArea expected;
    };
    // A window that touches no screen is centred on the first: (1920 - 960) / 2 = 480 and (1050 -
    // 640) / 2 = 205. One past the right edge is moved back to 3200 - 960 = 2240. At the bottom
    // only the top 32 pixels have to stay in view, 1050 - 32 = 1018, and the rest may hang below.
    // A window larger than the screen is cut to its size, and without screens nothing changes.
    const Case cases[] = {
        {"where it was", 100, 80, 960, 640, two, {100, 80, 960, 640}},
        {"on the second screen", 2000, 100, 960, 640, two, {2000, 100, 960, 640}},
        {"never placed: centred", std::nullopt, std::nullopt, 960, 640, two, {480, 205, 960, 640}},
        {"a screen that has gone", 4000, 100, 960, 640, two, {480, 205, 960, 640}},
        {"above every screen", 100, -2000, 960, 640, two, {480, 205, 960, 640}},
        {"its right part off the edge", 3000, 100, 960, 640, two, {2240, 100, 960, 640}},
        {"its title bar under the bottom", 100, 1040, 960, 640, two, {100, 1018, 960, 640}},
        {"larger than the screen", 0, 0, 2500, 1400, two, {0, 0, 1920, 1050}},
        {"no screens to go by", 5, 6, 700, 500, {}, {5, 6, 700, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerSettings s;
        s.x = c.x;
        s.y = c.y;
        s.width = c.width;
        s.height = c.height;
        const ScreenArea at = s.placeOn(c.screens);
        EXPECT_EQ(at.x, c.expected.x);
        EXPECT_EQ(at.y, c.expected.y);
        EXPECT_EQ(at.width, c.expected.width);
        EXPECT_EQ(at.height, c.expected.height);
    }
}

// The volumes and full screen are chosen in one run and found again in the next, on the same data.
TEST(PlayerSettings, TheChoicesSurviveARestart) {
    TempDir dir;
    {
        // The first engine must be gone before the second one opens the same folder, hence the
        // block.
        TestEngine first(dir.path());
        first.engine().setPlayerVolumes(0.3, 0.6);
        ASSERT_TRUE(first.engine().saveSettings());
        // Full screen is switched on after the save above, so it must reach the store without
        // another call from here.
        first.run("key f11");
    }
    TestEngine second(dir.path());
    const nlohmann::json window = second.engine().dump()["window"];
    EXPECT_EQ(window["fullscreen"], true);
    EXPECT_DOUBLE_EQ(window["musicVolume"].get<double>(), 0.3);
    EXPECT_DOUBLE_EQ(window["effectsVolume"].get<double>(), 0.6);
    // And they act on what plays: the game's own volume under the player's.
    const int music = second.engine().audio().playStream("background-music.mp3");
    second.engine().audio().setVolume(music, 0.5);
    const int click = second.engine().audio().playSound("click.mp3");
    std::vector<std::pair<int, double>> volumes;
    for (const auto& call : second.audio().calls()) {
        if (call.what == "setVolume") volumes.emplace_back(call.channel, call.volume);
    }
    // The player's volume multiplies the game's. The music starts at 0.3, drops to 0.5 * 0.3 =
    // 0.15 when the game sets its own volume, and the click starts at 0.6.
    ASSERT_EQ(volumes.size(), 3u);
    EXPECT_EQ(volumes[0].first, music);
    EXPECT_DOUBLE_EQ(volumes[0].second, 0.3);
    EXPECT_DOUBLE_EQ(volumes[1].second, 0.15);
    EXPECT_EQ(volumes[2].first, click);
    EXPECT_DOUBLE_EQ(volumes[2].second, 0.6);

    // The music playing follows a slider at once, still under the game's own volume.
    second.engine().setPlayerVolumes(1.0, 0.6);
    const auto& last = second.audio().calls().back();
    EXPECT_EQ(last.what, "setVolume");
    EXPECT_EQ(last.channel, music);
    // The game's 0.5 is remembered apart from the player's share: 0.5 * 1.0 gives 0.5, where
    // scaling the last result of 0.15 would lose it.
    EXPECT_DOUBLE_EQ(last.volume, 0.5);
}

}  // namespace
}  // namespace zorvath::engine
