#include "engine/runtime/Engine.h"

#include <filesystem>

#include "engine/audio/Audio.h"
#include "engine/render/StageRenderer.h"
#include "engine/runtime/Log.h"
#include "engine/store/BoxStore.h"
#include "engine/system/Alerts.h"
#include "engine/system/UrlOpener.h"

namespace zorvath::engine {

const char* keyPhaseName(KeyEvent::Phase phase) { return phase == KeyEvent::Phase::Down ? "down" : "up"; }

Engine::Engine(EnginePaths paths, EngineServices services)
    : paths_(std::move(paths)), services_(std::move(services)), fonts_(paths_.assetsDir) {}

Engine::~Engine() {
    // The scene may hold sprites and callbacks that refer to the services: drop it first.
    stage_.root()->removeSelf();
}

double Engine::contentWidth() const { return kContentWidth; }
double Engine::contentHeight() const { return kContentHeight; }

void Engine::deliver(const InputEvent& event) {
    if (const auto* t = std::get_if<TouchInput>(&event)) {
        stage_.touch(t->phase, t->id, t->x, t->y, now_);
    } else if (const auto* k = std::get_if<KeyEvent>(&event)) {
        const auto listeners = keyListeners_;
        for (const auto& l : listeners) {
            if (l(*k)) break;
        }
    } else if (const auto* z = std::get_if<ZoomGesture>(&event)) {
        const auto listeners = zoomListeners_;
        for (const auto& l : listeners) {
            if (l(*z)) break;
        }
    }
}

void Engine::frame(double nowMs) {
    ++frame_;
    now_ = nowMs;
    // Everything made from here on belongs to this frame and first acts on the next.
    timers_.setNow(now_, frame_);
    transitions_.setNow(now_, frame_);

    auto input = std::move(input_);
    input_.clear();
    for (const auto& e : input) deliver(e);
    services_.audio->update(now_);
    services_.alerts->update();

    timers_.update(now_, frame_);
    transitions_.update(now_, frame_);
    sprites_.update(now_);
    frameListeners_.run(now_);
    if (physicsStep_) physicsStep_(kFrameMs / 1000.0);
}

void Engine::requestExit(int status) {
    if (exitStatus_ < 0) exitStatus_ = status;
}

bool Engine::captureToDocuments(const DisplayObject& object, const std::string& fileName) {
    std::error_code ec;
    std::filesystem::create_directories(paths_.documentsDir, ec);
    return captureToJpeg(object, paths_.documentsDir + "/" + fileName, paths_.assetsDir, fonts_);
}

void Engine::addDumpSection(std::string name, std::function<nlohmann::json()> section) {
    dumpSections_.emplace_back(std::move(name), std::move(section));
}

nlohmann::json Engine::dump() const {
    nlohmann::json out = nlohmann::json::object();
    out["frame"] = frame_;
    out["timeMs"] = now_;
    out["device"] = {{"model", services_.device.model}, {"platformName", services_.device.platformName}};
    out["store"] = services_.store->toJson();
    out["errors"] = loggedErrors();
    for (const auto& [name, section] : dumpSections_) out[name] = section();
    return out;
}

}  // namespace zorvath::engine
