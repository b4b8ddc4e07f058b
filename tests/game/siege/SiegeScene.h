#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/scene/GameScreen.h"
#include "tests/game/EditorFixture.h"
#include "tests/game/RandomPlayer.h"
#include "tests/support/TempDir.h"

namespace zorvath::testing {

// A flat test level: the ground from edge to edge at `groundY`, the camp at x 150 on it (the restrict line at
// x 350), the king and queen far to the right unless placed, enough of every material, and the armory as given.
struct SiegeScene {
    std::string armory;  // the armory's entries, as the level file writes them
    double groundY = 800;
    double kingX = 1500;
    double queenX = 1560;
};

inline std::string SceneFile(const SiegeScene& scene) {
    const std::string y = std::to_string(scene.groundY);
    auto figure = [&](const char* id, double x) {
        return std::string("<g id=\"") + id + "\"><circle cx=\"" + std::to_string(x) + "\" cy=\"" + y +
               "\" r=\"10\"/></g>";
    };
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1650\" height=\"960\">"
           "<image id=\"image\" width=\"1650\" height=\"960\" href=\"Scene01.png\"/>"
           "<g id=\"ground\"><polygon points=\"0," + y + " 1650," + y + " 1650,960 0,960 \"/></g>"
           "<g id=\"material\"><g id=\"wood\"><text>10</text></g><g id=\"stone\"><text>10</text></g>"
           "<g id=\"mud\"><text>10</text></g><g id=\"barrel\"><text>10</text></g><g id=\"arch\"><text>10</text></g>"
           "<g id=\"spire\"><text>10</text></g><g id=\"column\"><text>10</text></g></g>" +
           figure("king", scene.kingX) + figure("queen", scene.queenX) +
           "<g id=\"barbarian\"><circle cx=\"150\" cy=\"" + y + "\" r=\"20\"/></g>"
           "<g id=\"armory\">" + scene.armory + "</g></svg>";
}

// A shipped level, its ground, figures and picture, with an armory of the test's own.
inline std::string ShippedWithArmory(int level, const std::string& armory) {
    std::string file = readFile(std::filesystem::path(ZORVATH_TEST_ASSETS_DIR) / (LevelFileStem(level) + ".svg"));
    const std::size_t from = file.find("<g id=\"armory\">");
    const std::size_t to = file.find("</g>", from);
    if (from == std::string::npos || to == std::string::npos) return {};
    return file.replace(from, to - from, "<g id=\"armory\">" + armory);
}

// The folder the test's level is written to; a base of its own, so that it exists before the screen.
struct SceneFolder {
    TempDir levels;
};

// A test level written for the test, then played through the start and stop buttons and time.
class Siege : public SceneFolder, public Editor {
public:
    const SiegeState& Attack() { return s().siege; }
    const ProjectilePtr& Weapon() { return s().siege.currentWeapon; }
    const engine::SpritePtr& Engine() { return s().siege.siegeEngine; }
    bool StopShown() { return s().toolbar.buttons.stopButton.isActive; }

protected:
    Siege() : Editor(levels.path().string()) {}
    void SetUp() override {}

    void Open(const SiegeScene& scene) { OpenFile(SceneFile(scene)); }
    void OpenFile(const std::string& level) {
        writeFile(levels / "Scene01.svg", level);
        OpenLevel(1);
    }

    void PressStart() { game.run(RandomPlayer::TapOn(*s().toolbar.buttons.startButton.button)); }
    void PressStop() { game.run(RandomPlayer::TapOn(*s().toolbar.buttons.stopButton.button)); }

    // Frames until `done` holds, at most `limitMs`; whether it came to hold.
    bool RunUntil(const std::function<bool()>& done, double limitMs) {
        for (long frame = 0; frame < long(limitMs * 60 / 1000); ++frame) {
            if (done()) return true;
            game.frames(1);
        }
        return done();
    }
    // From the start button to the moment the first projectile flies: the camera's wait and move, then the
    // siege engine's frames up to the release.
    bool StartAndRelease() {
        PressStart();
        return RunUntil([this] { return Flying() != nullptr; }, 5000);
    }
    // The projectile in flight with its body, if any.
    ProjectilePtr Flying() {
        const ProjectilePtr& weapon = s().siege.currentWeapon;
        return weapon && weapon->body ? weapon : nullptr;
    }

    double NowMs() { return game.engine().now(); }
    // The sounds played from call `from` on, by file.
    std::vector<std::string> SoundsFrom(std::size_t from) {
        std::vector<std::string> files;
        const auto& calls = game.audio().calls();
        for (std::size_t i = from; i < calls.size(); ++i) {
            if (calls[i].what == "playSound") files.push_back(calls[i].file);
        }
        return files;
    }
    std::size_t SoundCount() { return game.audio().calls().size(); }
};

}  // namespace zorvath::testing
