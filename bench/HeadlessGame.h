#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/Application.h"
#include "common/ProgressStore.h"
#include "engine/render/StageRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/HeadlessDriver.h"
#include "engine/runtime/HeadlessServices.h"
#include "game/records/CastleFile.h"

namespace zorvath::bench {

// "VmHWM" (the peak since the last reset) or "VmRSS" of this process, in MB.
inline double ResidentMb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024;
    }
    return 0;
}
// The peak of the run before the kernel's count was last started again.
inline double& PeakBeforeReset() {
    static double mb = 0;
    return mb;
}
// The kernel's peak starts again from what is resident now.
inline void ResetPeakMemory() {
    PeakBeforeReset() = std::max(PeakBeforeReset(), ResidentMb("VmHWM"));
    std::ofstream("/proc/self/clear_refs") << "5";
}
// The most this process has held resident since it started, in MB: the kernel's own count, every page of it.
inline double ProcessPeakMb() { return std::max(PeakBeforeReset(), ResidentMb("VmHWM")); }

// Level 5 with every piece of its budget built, fairly (bench/castle_check.py).
inline const std::string kFullBudgetCastle = std::string(ZORVATH_BENCH_SOURCE_DIR) + "/bench/level5_full_budget.castle";

// The headless game of the benchmarks, in a data folder of its own, rendered offscreen at the window size.
class HeadlessGame {
public:
    // `density`: the output's pixels to a content pixel, 2 for a HiDPI screen's pictures.
    HeadlessGame(int width, int height, const std::string& tag = "game", int density = 1)
        : dir_(std::filesystem::temp_directory_path() /
               ("zorvath-bench-" + tag + "-" + std::to_string(::getpid()))) {
        using namespace engine;
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        EnginePaths paths{ZORVATH_BENCH_ASSETS_DIR, dir_.string(), (dir_ / "Documents").string()};
        HeadlessServices headless = HeadlessServices::make(paths.assetsDir);
        EngineServices services = std::move(headless.services);
        services.store = std::make_unique<BoxStore>(std::move(BoxStore::open(dir_ / "zorvath.sqlite3").store));
        services.device = {"PC", "Linux"};
        engine_ = std::make_unique<Engine>(paths, std::move(services));
        engine_->pictures().setDensity(density);
        offscreen_ =
            std::make_unique<Offscreen>(width, height, paths.assetsDir, engine_->fonts(), &engine_->pictures());
        driver_ = std::make_unique<HeadlessDriver>(*engine_, *offscreen_, out_,
                                                   [this](int button) { engine_->alerts().answerNext(button); });
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;
    // With ZORVATH_BENCH_DATA set to a folder, the player's data of the run is left there, to open the same
    // scene in a window (`zorvath --data-dir FOLDER`).
    ~HeadlessGame() {
        app_.reset();
        driver_.reset();
        offscreen_.reset();
        engine_.reset();
        if (const char* keep = std::getenv("ZORVATH_BENCH_DATA")) {
            std::filesystem::remove_all(keep);
            std::filesystem::copy(dir_, keep, std::filesystem::copy_options::recursive);
        }
        std::filesystem::remove_all(dir_);
    }

    engine::Engine& engine() { return *engine_; }
    engine::Offscreen& offscreen() { return *offscreen_; }
    engine::HeadlessDriver& driver() { return *driver_; }
    Application& app() { return *app_; }

    // Every level open and the help already seen, as on a player's second day.
    void openEveryLevel() {
        engine::Box settings = engine_->store().openBox(SETTINGS_BOX);
        settings.store("version", 1.0);
        for (int n = 1; n <= MAX_LEVELS; ++n) settings.store(levelKey(n), LEVEL_OPEN);
        settings.save();
    }
    // The castle file goes into the store as the level's record, so that opening the level builds it. False
    // when the file does not read.
    bool storeCastle(int level, const std::string& file) {
        const Outcome<SavedCastle> castle = ReadCastleFile(file);
        return castle.ok() && StoreCastle(engine_->store(), level, castle.value());
    }
    // The game starts on the level list.
    void start() { app_ = Application::start(*engine_, engine::LaunchContext{}); }
    void script(const std::string& text) { driver_->run(engine::parseScript(text).commands); }
    // One frame as the window shows it: the engine's frame, then the render.
    void shownFrame() {
        driver_->advanceFrames(1);
        offscreen_->renderStage(engine_->stage());
    }

private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::Offscreen> offscreen_;
    std::unique_ptr<engine::HeadlessDriver> driver_;
    std::ostringstream out_;
    std::shared_ptr<Application> app_;
};

}  // namespace zorvath::bench
