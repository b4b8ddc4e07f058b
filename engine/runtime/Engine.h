#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/FrameListeners.h"
#include "engine/anim/Timers.h"
#include "engine/anim/Transitions.h"
#include "engine/render/FontLibrary.h"
#include "engine/runtime/InputEvents.h"
#include "engine/scene/Stage.h"
#include "engine/sprite/Sprite.h"
#include "engine/audio/Audio.h"
#include "engine/store/BoxStore.h"
#include "engine/system/Alerts.h"
#include "engine/system/DeviceInfo.h"
#include "engine/system/UrlOpener.h"

namespace zorvath::engine {

// Where the engine finds and keeps files.
struct EnginePaths {
    std::string assetsDir;
    std::string dataDir;
    std::string documentsDir;
};

// The services that differ between the window and the headless run.
struct EngineServices {
    std::unique_ptr<Audio> audio;
    std::unique_ptr<Alerts> alerts;
    std::unique_ptr<UrlOpener> urls;
    std::unique_ptr<BoxStore> store;
    DeviceInfo device;
};

// Everything the game calls on: the scene, time, input, sound, dialogs and storage. One thread.
//
// A frame is 1/60 s: queued input, audio and alert completions, due timers, transitions, sprites, per-frame
// listeners, then the physics step. The front end renders afterwards.
class Engine {
public:
    static constexpr double kFrameMs = 1000.0 / 60.0;

    Engine(EnginePaths paths, EngineServices services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Stage& stage() { return stage_; }
    Timers& timers() { return timers_; }
    Transitions& transitions() { return transitions_; }
    FrameListeners& frameListeners() { return frameListeners_; }
    SpriteAnimator& sprites() { return sprites_; }
    FontLibrary& fonts() { return fonts_; }
    Audio& audio() { return *services_.audio; }
    Alerts& alerts() { return *services_.alerts; }
    UrlOpener& urls() { return *services_.urls; }
    BoxStore& store() { return *services_.store; }
    const DeviceInfo& device() const { return services_.device; }
    const EnginePaths& paths() const { return paths_; }

    // Content area of the screen.
    double contentWidth() const;
    double contentHeight() const;

    double now() const { return now_; }
    std::uint64_t frameNumber() const { return frame_; }

    // Input waits for the start of the next frame.
    void queueInput(InputEvent event) { input_.push_back(std::move(event)); }
    void addKeyListener(std::function<bool(const KeyEvent&)> listener) { keyListeners_.push_back(std::move(listener)); }
    void addZoomListener(std::function<bool(const ZoomGesture&)> listener) {
        zoomListeners_.push_back(std::move(listener));
    }
    // The physics world's step, run once a frame after the per-frame listeners.
    void setPhysicsStep(std::function<void(double stepSeconds)> step) { physicsStep_ = std::move(step); }

    // Runs one frame at `nowMs`.
    void frame(double nowMs);

    void requestExit(int status);
    bool exitRequested() const { return exitStatus_ >= 0; }
    int exitStatus() const { return exitStatus_; }

    // Writes the object's area on screen to a JPEG in the documents folder. False on failure.
    bool captureToDocuments(const DisplayObject& object, const std::string& fileName);

    // The headless dump: named sections filled by whoever owns the state.
    void addDumpSection(std::string name, std::function<nlohmann::json()> section);
    nlohmann::json dump() const;

private:
    void deliver(const InputEvent& event);

    EnginePaths paths_;
    EngineServices services_;
    Stage stage_;
    Timers timers_;
    Transitions transitions_;
    FrameListeners frameListeners_;
    SpriteAnimator sprites_;
    FontLibrary fonts_;
    std::vector<InputEvent> input_;
    std::vector<std::function<bool(const KeyEvent&)>> keyListeners_;
    std::vector<std::function<bool(const ZoomGesture&)>> zoomListeners_;
    std::function<void(double)> physicsStep_;
    std::vector<std::pair<std::string, std::function<nlohmann::json()>>> dumpSections_;
    double now_ = 0;
    std::uint64_t frame_ = 0;
    int exitStatus_ = -1;
};

}  // namespace zorvath::engine
