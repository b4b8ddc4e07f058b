#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Application.h"
#include "common/Tools.h"
#include "game/view/ScreenToWorld.h"
#include "tests/app/AppRun.h"
#include "tests/game/RandomPlayer.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestEngine.h"

namespace zorvath::testing {

// The built assets with three levels replaced from tests/app/levels/: levels 1 and 5 (the first and the last)
// by Scene01.svg, which a small castle wins, and level 2 by Scene02.svg, which is lost without a castle. Every
// other file is a link to the built one.
class AssetsWithTestLevels {
public:
    AssetsWithTestLevels() {
        const std::string levels = std::string(ZORVATH_TEST_SOURCE_DIR) + "/tests/app/levels/";
        const std::pair<const char*, const char*> replaced[] = {
            {"Scene01.svg", "Scene01.svg"}, {"Scene05.svg", "Scene01.svg"}, {"Scene02.svg", "Scene02.svg"}};
        for (const auto& entry : std::filesystem::directory_iterator(ZORVATH_TEST_ASSETS_DIR)) {
            const std::string name = entry.path().filename().string();
            const bool kept = std::none_of(std::begin(replaced), std::end(replaced),
                                           [&](const auto& r) { return name == r.first; });
            if (kept) std::filesystem::create_symlink(entry.path(), dir / name);
        }
        for (const auto& [name, source] : replaced) std::filesystem::copy_file(levels + source, dir / name);
    }
    const std::filesystem::path& path() const { return dir.path(); }

private:
    TempDir dir;
};

// The whole game on those levels, launched and launched again on one data folder, played through the level
// list, the toolbar and the world with taps, as a player would.
class WinRun {
public:
    // Before the first launch: a store set up earlier by the level list, holding these keys.
    void seedSettings(const std::vector<std::pair<std::string, double>>& values) {
        TestEngine seeding(data.path());
        engine::Box settings = seeding.engine().store().openBox(SETTINGS_BOX);
        settings.store("version", 1.0);
        for (const auto& [key, value] : values) settings.store(key, value);
        ASSERT_TRUE(settings.save());
    }

    // A fresh start of the game on the same data folder; `configuration` is the configuration file's text.
    Application& launch(std::unique_ptr<engine::HttpClient> http = nullptr, const std::string& configuration = "") {
        app.reset();
        game.reset();
        game = std::make_unique<TestEngine>(data.path(), engine::DeviceInfo{"PC", "Linux"}, assets.path(),
                                            std::move(http));
        engine::LaunchContext context;
        context.config = engine::ConfigFile::parse(configuration);
        app = Application::start(game->engine(), context);
        return *app;
    }

    GameState& s() { return app->gameScreen().state(); }
    nlohmann::json dump() { return game->engine().dump(); }
    nlohmann::json outcome() { return dump()["game"]["outcome"]; }
    void tap(double x, double y) { game->run("tap " + std::to_string(x) + " " + std::to_string(y)); }
    void tapOn(const engine::DisplayObject& button) { game->run(RandomPlayer::TapOn(button)); }
    // Into the build folder, where a person can look at it.
    std::string screenshot(const std::string& name) {
        const std::string path = std::string(ZORVATH_TEST_BINARY_DIR) + "/" + name + ".png";
        EXPECT_EQ(game->run("screenshot " + path), 0) << path;
        return path;
    }

    // From the level list into level N, until its toolbar is up.
    void openLevel(int n = 1) {
        game->run(tapAt(kLevelButton[n - 1]));
        game->waitMs(kToolbarShownMs);
        ASSERT_EQ(dump()["screen"], "game");
        ASSERT_TRUE(s().scene.isScreenReady);
    }

    // The castle: a tower of two stone blocks between the rock's landing and the king. Leaves 2 planks and 2
    // stones of 6 pieces.
    void buildTower() {
        tapOn(*s().toolbar.buttons.materialButton(PieceType::Stone));
        for (const Point at : {Point{975, 645}, Point{975, 585}}) {
            const Point onScreen = WorldToScreenPoint(s().camera, s().world, at);
            tap(onScreen.x, onScreen.y);
        }
        const nlohmann::json blocks = dump()["game"]["brickblocks"];
        ASSERT_EQ(blocks.size(), 2u) << blocks.dump();
        for (const auto& block : blocks) ASSERT_TRUE(block["isValid"].get<bool>()) << block.dump();
    }

    void startAttack() {
        tapOn(*s().toolbar.buttons.startButton.button);
        ASSERT_EQ(s().editing.currentTool, SIM_MODE);
    }
    // Start, and let the attack run until the level-complete screen is up.
    void attackUntilTheScreen() {
        startAttack();
        runUntil([this] { return outcome()["overlay"] == "levelComplete"; });
    }
    // Frames until `done`, for at most a minute of game time: one rock's attack takes well under half of it.
    void runUntil(const std::function<bool()>& done) {
        constexpr long kLimit = 60L * 60;
        for (long frame = 0; frame < kLimit && !done(); ++frame) game->frames(1);
        ASSERT_TRUE(done());
    }

    // The level list's entry of level N, as the dump shows it.
    nlohmann::json levelButton(int n) { return dump()["levelsScreen"]["levels"][std::size_t(n - 1)]; }

    TempDir data;
    AssetsWithTestLevels assets;
    std::unique_ptr<TestEngine> game;
    std::shared_ptr<Application> app;
};

}  // namespace zorvath::testing
