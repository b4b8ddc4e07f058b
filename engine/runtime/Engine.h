#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/FrameListeners.h"
#include "engine/anim/Timers.h"
#include "engine/anim/Transitions.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/PictureDecoder.h"
#include "engine/runtime/Gamepad.h"
#include "engine/runtime/InputEvents.h"
#include "engine/runtime/PlayerSettings.h"
#include "engine/runtime/Pointer.h"
#include "engine/runtime/Registry.h"
#include "engine/scene/Stage.h"
#include "engine/sprite/Sprite.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SoundMerger.h"
#include "engine/net/HttpClient.h"
#include "engine/net/NetTasks.h"
#include "engine/net/SocialClient.h"
#include "engine/store/BoxStore.h"
#include "engine/system/AlertPanel.h"
#include "engine/system/AlertQueue.h"
#include "engine/system/Clipboard.h"
#include "engine/system/DeviceInfo.h"
#include "engine/system/UrlOpener.h"

namespace zorvath::engine {

class Offscreen;
class SdlPainter;

// Where the engine finds and keeps files.
struct EnginePaths {
    std::string assetsDir;
    std::string dataDir;
    std::string documentsDir;
};

// The services that differ between the window and the headless run.
struct EngineServices {
    std::unique_ptr<Audio> audio;
    std::unique_ptr<UrlOpener> urls;
    std::unique_ptr<BoxStore> store;
    // Reaches no network when not given.
    std::unique_ptr<HttpClient> http;
    // The run's own when not given.
    std::unique_ptr<Clipboard> clipboard;
    DeviceInfo device;
};

// Everything the game calls on: the scene, time, input, sound, dialogs and storage. One thread.
//
// A game frame is 1/60 s: queued input, audio, alert and network completions, due timers, transitions,
// sprites, per-frame listeners, the physics step, then the world changes deferred during it. The front end
// renders afterwards. Engine time is the number of game frames run times 1/60 s, in the window as headless, so
// timers, transitions and bodies never drift apart whatever the wall clock does.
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
    // Pictures decoded ahead of their first drawing: whoever knows what comes next queues them here.
    PictureDecoder& pictures() { return pictures_; }
    // The front end's painter, whose pictures a capture draws with; without one the engine keeps its own.
    void setPainter(SdlPainter* painter) { painter_ = painter; }
    Audio& audio() { return sounds_; }
    // Alerts wait here for their answer; the panel shows them over every screen.
    AlertQueue& alerts() { return alerts_; }
    AlertPanel& alertPanel() { return alertPanel_; }
    UrlOpener& urls() { return *services_.urls; }
    BoxStore& store() { return *services_.store; }
    HttpClient& http() { return *services_.http; }
    Clipboard& clipboard() { return *services_.clipboard; }
    // The social network client; its logins go through the URL opener.
    SocialClient& social() { return *social_; }
    // Network work off the frame loop, its completions delivered each frame.
    NetTasks& net() { return net_; }
    const DeviceInfo& device() const { return services_.device; }
    const EnginePaths& paths() const { return paths_; }

    // Content area of the screen.
    double contentWidth() const;
    double contentHeight() const;

    // Engine time in ms: frameNumber() x kFrameMs.
    double now() const { return now_; }
    std::uint64_t frameNumber() const { return frame_; }

    // What the front ends run for each 1/60 s of the player's time: `framesPerShownFrame()` game frames.
    // While that is 0 (paused) only the queued input and the alerts' answers are delivered, so that the
    // controls still answer. Within a shown frame of several game frames a sound started again plays once.
    void runShownFrame();
    // 1 unless changed: fast-forward runs several game frames per shown frame, pause none. Pausing holds
    // the sounds and the music where they are; going on lets them go on.
    void setFramesPerShownFrame(int frames);
    int framesPerShownFrame() const { return framesPerShownFrame_; }
    // 1 unless slowed: slow motion runs the game frames of one shown frame only every `frames` shown frames;
    // the ones between deliver the input and the alerts' answers, as a pause does, while the sounds go on.
    void setShownFramesPerGameFrame(int frames);
    int shownFramesPerGameFrame() const { return shownFramesPerGameFrame_; }
    // False when the last shown frame cannot have changed the picture: no input, no timer fired, no
    // transition, playing sprite, frame listener, physics step or deferred change. The window then skips
    // drawing.
    bool moved() const { return moved_; }
    // What the player is looking at ("build view", "attack", ...), named by the screens as it changes: the
    // window's timing under --debug tells each on its own.
    void setShownPhase(std::string name) { shownPhase_ = std::move(name); }
    const std::string& shownPhase() const { return shownPhase_; }

    // Input waits for the start of the next frame.
    void queueInput(InputEvent event) { input_.push_back(std::move(event)); }
    // Key and zoom listeners are offered each event in the order added until one returns true. Screens
    // register them through a Scope, which removes them with the screen.
    RegistrationId addKeyListener(std::function<bool(const KeyEvent&)> listener) {
        return keyListeners_.add(std::move(listener));
    }
    bool removeKeyListener(RegistrationId id) { return keyListeners_.remove(id); }
    RegistrationId addZoomListener(std::function<bool(const ZoomGesture&)> listener) {
        return zoomListeners_.add(std::move(listener));
    }
    bool removeZoomListener(RegistrationId id) { return zoomListeners_.remove(id); }
    // Window listeners all hear every window event, in the order added.
    RegistrationId addWindowListener(std::function<void(const WindowEvent&)> listener) {
        return windowListeners_.add(std::move(listener));
    }
    bool removeWindowListener(RegistrationId id) { return windowListeners_.remove(id); }
    // The cursor of the gamepad and the keys, a finger of its own.
    Pointer& pointer() { return pointer_; }
    // While the window is minimised every sound holds, as in a pause.
    bool minimised() const { return minimised_; }
    bool focused() const { return focused_; }

    // What the player chose about the window and the sound, read from the store when the engine is made.
    // Changes act at once and reach the store with `saveSettings()`.
    const PlayerSettings& settings() const { return settings_; }
    bool saveSettings() { return settings_.save(*services_.store); }
    // Full screen or a window: F11 and Alt+Enter switch it on every screen, and keep the choice. The front
    // end that can show it listens; without one it is only the player's choice.
    bool fullscreen() const { return settings_.fullscreen; }
    void setFullscreen(bool on);
    void setFullscreenListener(std::function<void(bool)> listener) { fullscreenListener_ = std::move(listener); }
    // 0 to 1 each, over every volume the game sets.
    void setPlayerVolumes(double music, double effects);
    // Where the player put the window, when it is not full screen.
    void keepWindowPlace(int x, int y, int width, int height);

    // The physics world's step, run once a frame after the per-frame listeners; an empty function stops it.
    void setPhysicsStep(std::function<void(double stepSeconds)> step) { physicsStep_ = std::move(step); }
    // True while the physics step runs: the world is locked, and whatever changes it must be deferred.
    bool insideStep() const { return insideStep_; }
    // Queues a world change. Inside the step it runs right after the step; otherwise at the same phase of the
    // current frame, or of the next one once that phase is over. Changes run in the order they were
    // deferred, those deferred by a change among them in the same phase. Never runs inside `defer`.
    void defer(std::function<void()> change) { deferred_.push_back(std::move(change)); }

    void requestExit(int status);
    // The player leaves the game (the window closed, the session ending, the game's own exit): the quit
    // listener runs first, so that the game can save, then the engine exits with status 0.
    void quit();
    void setQuitListener(std::function<void()> listener) { quitListener_ = std::move(listener); }
    bool exitRequested() const { return exitStatus_ >= 0; }
    int exitStatus() const { return exitStatus_; }

    // Draws the object's area on screen now and writes it to a JPEG in the documents folder off the frame loop.
    // `done` runs on a later frame with whether the file was written; when it was not, no file of that name is
    // left.
    void captureToDocuments(const DisplayObject& object, const std::string& fileName,
                            std::function<void(bool written)> done);
    // Whether each frame waits for the file work posted before it (the default, so that its results arrive
    // on the very next frame, every run alike), or takes the results once they are there (the window).
    void setFileWorkWaited(bool waited) { fileWorkWaited_ = waited; }
    // The file holds what this run's latest capture into it wrote; a file left by an earlier run, put there by
    // anyone else or of a capture that failed or is still being written does not.
    bool capturedThisRun(const std::string& fileName) const { return captured_.contains(fileName); }

    // The headless dump: named sections filled by whoever owns the state; of two with one name the later
    // added shows.
    RegistrationId addDumpSection(std::string name, std::function<nlohmann::json()> section);
    bool removeDumpSection(RegistrationId id) { return dumpSections_.remove(id); }
    nlohmann::json dump() const;

private:
    void runGameFrame();
    bool deliverInput();
    void deliver(const InputEvent& event);
    void deliverKey(const KeyEvent& key);
    bool runDeferred();
    void holdSoundsWhileStill();

    EnginePaths paths_;
    EngineServices services_;
    SoundMerger sounds_;
    Stage stage_;
    Timers timers_;
    Transitions transitions_;
    FrameListeners frameListeners_;
    SpriteAnimator sprites_;
    FontLibrary fonts_;
    PictureDecoder pictures_;
    SdlPainter* painter_ = nullptr;
    std::unique_ptr<Offscreen> ownPainter_;  // made for the first capture without a front end's painter
    AlertQueue alerts_;
    AlertPanel alertPanel_;
    Pointer pointer_;
    Gamepad gamepad_;
    std::vector<InputEvent> input_;
    Registry<std::function<bool(const KeyEvent&)>> keyListeners_;
    Registry<std::function<bool(const ZoomGesture&)>> zoomListeners_;
    Registry<std::function<void(const WindowEvent&)>> windowListeners_;
    std::function<void(bool)> fullscreenListener_;
    PlayerSettings settings_;
    bool minimised_ = false;
    bool focused_ = true;
    bool soundsHeld_ = false;
    std::function<void(double)> physicsStep_;
    std::vector<std::function<void()>> deferred_;
    bool insideStep_ = false;
    std::function<void()> quitListener_;
    NetTasks net_;
    // Files written off the frame loop, on a worker of their own so that no network wait holds them up.
    NetTasks files_;
    bool fileWorkWaited_ = true;
    std::unique_ptr<SocialClient> social_;
    Registry<std::pair<std::string, std::function<nlohmann::json()>>> dumpSections_;
    double now_ = 0;
    std::uint64_t frame_ = 0;
    int framesPerShownFrame_ = 1;
    int shownFramesPerGameFrame_ = 1;
    int shownFramesWaited_ = 0;
    bool moved_ = true;
    std::string shownPhase_;
    int exitStatus_ = -1;
    std::set<std::string> captured_;
};

}  // namespace zorvath::engine
