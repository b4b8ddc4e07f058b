#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "engine/render/StageRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/HeadlessDriver.h"
#include "engine/runtime/HeadlessServices.h"
#include "common/GameAlertStyle.h"
#include "engine/store/BoxStore.h"
#include "tests/support/TempDir.h"

namespace zorvath::testing {

// A headless engine for scenario tests, on the virtual clock, with the built assets and a store in a folder
// of its own (pass the same folder to a second TestEngine to play a "second launch"). It reaches no network
// unless given an HTTP client.
class TestEngine {
public:
    explicit TestEngine(const std::filesystem::path& dataDir, engine::DeviceInfo device = {"PC", "Linux"},
                        const std::filesystem::path& assetsDir = ZORVATH_TEST_ASSETS_DIR,
                        std::unique_ptr<engine::HttpClient> http = nullptr) {
        using namespace engine;
        EnginePaths paths{assetsDir.string(), dataDir.string(), (dataDir / "Documents").string()};
        HeadlessServices headless = HeadlessServices::make(paths.assetsDir);
        audio_ = headless.audio;
        urls_ = headless.urls;
        EngineServices services = std::move(headless.services);
        if (http) {
            services.http = std::move(http);
            headless.http = nullptr;
        }
        BoxStore::Opened opened = BoxStore::open(dataDir / "zorvath.sqlite3");
        storeProblem_ = opened.problem;
        services.store = std::make_unique<BoxStore>(std::move(opened.store));
        services.device = std::move(device);
        engine_ = std::make_unique<Engine>(paths, std::move(services));
        alerts_ = &engine_->alerts();
        // Alerts in the game's look, as the game shows them.
        engine_->alertPanel().setStyle(GameAlertStyle(*engine_));
        headless.addDumpSections(*engine_);
        offscreen_ = std::make_unique<Offscreen>(kContentWidth, kContentHeight, paths.assetsDir, engine_->fonts(),
                                                 &engine_->pictures());
        driver_ = std::make_unique<HeadlessDriver>(*engine_, *offscreen_, out_,
                                                   [this](int b) { alerts_->answerNext(b); });
    }

    engine::Engine& engine() { return *engine_; }
    engine::SilentAudio& audio() { return *audio_; }
    engine::AlertQueue& alerts() { return *alerts_; }
    engine::RecordingUrlOpener& urls() { return *urls_; }
    const std::string& storeProblem() const { return storeProblem_; }

    // Runs lines of the headless script language ("tap 100 200", "wait 500", "down 1 10 10", ...).
    int run(const std::string& script) {
        const engine::ParsedScript parsed = engine::parseScript(script);
        EXPECT_EQ(parsed.error, "") << script;
        return driver_->run(parsed.commands);
    }
    void waitMs(double ms) { driver_->advanceMs(ms); }
    void frames(long n) { driver_->advanceFrames(n); }
    // What `dump` lines printed so far.
    std::string output() const { return out_.str(); }
    bool screenshot(const std::string& path) {
        offscreen_->renderStage(engine_->stage());
        return offscreen_->savePng(path);
    }

private:
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::Offscreen> offscreen_;
    std::unique_ptr<engine::HeadlessDriver> driver_;
    std::ostringstream out_;
    engine::SilentAudio* audio_ = nullptr;
    engine::AlertQueue* alerts_ = nullptr;
    engine::RecordingUrlOpener* urls_ = nullptr;
    std::string storeProblem_;
};

}  // namespace zorvath::testing
