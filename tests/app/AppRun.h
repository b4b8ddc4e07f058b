#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/Application.h"
#include "game/view/Camera.h"
#include "common/ProgressStore.h"
#include "tests/support/TestEngine.h"

namespace zorvath::testing {

// One launch of the whole game on a headless engine. Seed the store first to play a later launch.
class AppRun {
public:
    explicit AppRun(engine::DeviceInfo device = {"PC", "Linux"},
                    const std::filesystem::path& assetsDir = ZORVATH_TEST_ASSETS_DIR)
        : t(dir.path(), std::move(device), assetsDir) {}

    // A store that has been set up before: no help slideshow at start. Levels not listed are left missing.
    void seedSettings(const std::vector<std::pair<std::string, double>>& values) {
        engine::Box settings = t.engine().store().openBox(SETTINGS_BOX);
        settings.store("version", 1.0);
        for (const auto& [key, value] : values) settings.store(key, value);
        settings.save();
    }
    void seedAllOpen() {
        std::vector<std::pair<std::string, double>> values;
        for (int n = 1; n <= MAX_LEVELS; ++n) values.emplace_back(levelKey(n), LEVEL_OPEN);
        seedSettings(values);
    }

    Application& start(Globals configuration = {}, const engine::LaunchContext& context = {}) {
        app = Application::start(t.engine(), context, configuration);
        return *app;
    }

    // The calls of one kind made on the audio so far.
    std::vector<engine::AudioCall> calls(const std::string& what) {
        std::vector<engine::AudioCall> out;
        for (const auto& c : t.audio().calls())
            if (c.what == what) out.push_back(c);
        return out;
    }

    const menus::LevelsScreenGroup& levelsScreen() const { return *app->levelsScreen(); }

    TempDir dir;
    TestEngine t;
    std::shared_ptr<Application> app;
};

// Where the level list's controls are on a normal device.
struct Spot {
    double x, y;
};
constexpr Spot kLevelButton[] = {{277, 250}, {469, 250}, {661, 250}, {367, 401}, {559, 401}};
constexpr Spot kCloseButton{48, 592}, kInfoButton{160, 592}, kBuyButton{480, 592}, kHelpButton{800, 592},
    kAudioSwitch{912, 592}, kHelpNext{835, 320};
// The game screen's return button, there once the opening camera move has ended.
constexpr Spot kReturnButton{43, 43};
// The buttons of an alert panel: of two ("Yes", "No"), and the one of an "OK".
constexpr Spot kAlertFirstOfTwo{381, 440}, kAlertLastOfTwo{579, 440}, kAlertOnly{480, 440};
constexpr double kToolbarShownMs = OPENING_WAIT_MS + OPENING_MOVE_MS + 100;

inline std::string tapAt(Spot s) { return "tap " + std::to_string(s.x) + " " + std::to_string(s.y) + "\n"; }

}  // namespace zorvath::testing
