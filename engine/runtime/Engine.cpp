/*
 * Keeps the game's clock and drives the parts of the game from it. runShownFrame decides whether a
 * shown frame runs no game frame, one or several; runGameFrame advances the clock, then works in a
 * fixed order: input, services, finished network and file jobs, timers, transitions, sprites,
 * frame listeners, the physics step and deferred changes. Queued input is delivered from here,
 * keys passing the fullscreen switch and the alert panel before the listeners. moved_ gathers
 * whether the shown frame may have changed the screen.
 */
#include "engine/runtime/Engine.h"

#include <algorithm>
#include <filesystem>

#include "engine/audio/Audio.h"
#include "engine/net/DesktopSocialClient.h"
#include "engine/net/RecordingHttpClient.h"
#include "engine/render/StageRenderer.h"
#include "engine/runtime/Log.h"
#include "engine/store/BoxStore.h"
#include "engine/system/UrlOpener.h"

namespace zorvath::engine {

const char* keyPhaseName(KeyEvent::Phase phase) { return phase == KeyEvent::Phase::Down ? "down" : "up"; }

const char* windowEventName(WindowEvent::Kind kind) {
    switch (kind) {
        case WindowEvent::Kind::FocusLost: return "focusLost";
        case WindowEvent::Kind::FocusGained: return "focusGained";
        case WindowEvent::Kind::Minimised: return "minimised";
        case WindowEvent::Kind::Restored: return "restored";
    }
    return "";
}

namespace {

// Both phases are the switch's, so that no screen hears half a key press.
bool switchesFullscreen(const KeyEvent& k) { return k.keyName == "f11" || (k.alt && k.keyName == "enter"); }

}  // namespace

Engine::Engine(EnginePaths paths, EngineServices services)
    : paths_(std::move(paths)),
      services_(std::move(services)),
      sounds_(*services_.audio),
      fonts_(paths_.assetsDir),
      pictures_(paths_.assetsDir),
      alertPanel_(alerts_, stage_, fonts_),
      pointer_(stage_),
      gamepad_(pointer_, [this](const KeyEvent& key) { deliverKey(key); }),
      settings_(PlayerSettings::load(*services_.store)) {
    sounds_.setPlayerVolumes(settings_.musicVolume, settings_.effectsVolume);
    if (!services_.http) services_.http = std::make_unique<RecordingHttpClient>();
    if (!services_.clipboard) services_.clipboard = std::make_unique<MemoryClipboard>();
    social_ = std::make_unique<DesktopSocialClient>(*services_.http, *services_.urls, net_);
}

Engine::~Engine() {
    // A network job may be waiting on the worker: stop it before anything it uses goes.
    net_.shutdown();
    // A picture being written is the player's: it is finished.
    files_.waitIdle();
    files_.shutdown();
    // The scene may hold sprites and callbacks that refer to the services: drop it first.
    stage_.root()->removeSelf();
    stage_.overlay()->removeSelf();
}

double Engine::contentWidth() const { return kContentWidth; }
double Engine::contentHeight() const { return kContentHeight; }

void Engine::deliver(const InputEvent& event) {
    if (const auto* t = std::get_if<TouchInput>(&event)) {
        stage_.touch(t->phase, t->id, t->x, t->y, now_);
    } else if (const auto* k = std::get_if<KeyEvent>(&event)) {
        deliverKey(*k);
    } else if (const auto* z = std::get_if<ZoomGesture>(&event)) {
        // An open alert swallows zoom gestures, so the scene behind it stays as it is.
        if (alertPanel_.showing()) return;
        zoomListeners_.callUntil([z](const auto& listener) { return listener(*z); });
    } else if (const auto* w = std::get_if<WindowEvent>(&event)) {
        using Kind = WindowEvent::Kind;
        // Focus and minimising are tracked apart: each kind of event changes its own flag and
        // leaves the other alone. Only minimised_ counts towards holding the sounds.
        if (w->kind == Kind::FocusLost || w->kind == Kind::FocusGained) focused_ = w->kind == Kind::FocusGained;
        if (w->kind == Kind::Minimised || w->kind == Kind::Restored) minimised_ = w->kind == Kind::Minimised;
        holdSoundsWhileStill();
        // The flags are already up to date when the listeners run. Returning false each time lets
        // the event go on to the next listener.
        windowListeners_.callUntil([w](const auto& listener) {
            listener(*w);
            return false;
        });
    } else if (const auto* p = std::get_if<PadEvent>(&event)) {
        gamepad_.handle(*p, now_);
    }
}

// Keys made by the gamepad come through here too, so they meet the same order of precedence as the
// keyboard's.
void Engine::deliverKey(const KeyEvent& k) {
    if (switchesFullscreen(k)) {
        // Repeats are ignored, or holding the key down would flip the window back and forth.
        if (k.phase == KeyEvent::Phase::Down && !k.repeat) {
            setFullscreen(!fullscreen());
            saveSettings();
        }
        return;
    }
    if (alertPanel_.key(k)) return;
    keyListeners_.callUntil([&k](const auto& listener) { return listener(k); });
}

void Engine::setFullscreen(bool on) {
    settings_.fullscreen = on;
    if (fullscreenListener_) fullscreenListener_(on);
}

// Out-of-range volumes are clamped, so 1.4 is kept as 1.0, and the sounds get the clamped values.
// Nothing is saved here.
void Engine::setPlayerVolumes(double music, double effects) {
    settings_.musicVolume = std::clamp(music, 0.0, 1.0);
    settings_.effectsVolume = std::clamp(effects, 0.0, 1.0);
    sounds_.setPlayerVolumes(settings_.musicVolume, settings_.effectsVolume);
}

void Engine::keepWindowPlace(int x, int y, int width, int height) {
    settings_.x = x;
    settings_.y = y;
    settings_.width = std::max(PlayerSettings::kSmallestWidth, width);
    settings_.height = std::max(PlayerSettings::kSmallestHeight, height);
}

// Sounds are held while the game is paused (no game frames per shown frame) or minimised. Both
// reasons are weighed together, so restoring a window does not wake the sounds of a paused game.
// setPaused is called only when the answer changes.
void Engine::holdSoundsWhileStill() {
    const bool hold = framesPerShownFrame_ == 0 || minimised_;
    if (hold == soundsHeld_) return;
    soundsHeld_ = hold;
    sounds_.setPaused(hold);
}

void Engine::runShownFrame() {
    moved_ = false;
    sounds_.beginShownFrame(framesPerShownFrame_ > 1);
    // The pointer moves in the player's time, paused or not.
    const bool pointerMoved = gamepad_.frame(now_);
    // With shownFramesPerGameFrame_ at 3, the count reaches 1 and 2 on two shown frames that are
    // skipped, then 3 on the one that runs, and starts again from 0. While paused the count stands
    // still.
    const bool slowedOut = framesPerShownFrame_ > 0 && ++shownFramesWaited_ < shownFramesPerGameFrame_;
    if (framesPerShownFrame_ == 0 || slowedOut) {
        // deliverInput must stay on the left: the other way round, a moving pointer would
        // short-circuit the call and leave the input waiting.
        moved_ = deliverInput() || pointerMoved;
        alerts_.update();
        return;
    }
    shownFramesWaited_ = 0;
    moved_ = pointerMoved;
    // An exit requested in one game frame stops the rest of the batch.
    for (int i = 0; i < framesPerShownFrame_ && !exitRequested(); ++i) runGameFrame();
}

void Engine::setShownFramesPerGameFrame(int frames) {
    shownFramesPerGameFrame_ = std::max(1, frames);
    // A new pace starts with a full wait, whatever had been counted under the old one.
    shownFramesWaited_ = 0;
}

void Engine::setFramesPerShownFrame(int frames) {
    // Zero pauses the game, and a negative number is taken as zero.
    framesPerShownFrame_ = std::max(0, frames);
    holdSoundsWhileStill();
}

bool Engine::deliverInput() {
    // The queue is emptied before delivery, so input queued by a listener waits for the next call
    // instead of changing the list being walked.
    auto input = std::move(input_);
    input_.clear();
    for (const auto& e : input) deliver(e);
    return !input.empty();
}

void Engine::runGameFrame() {
    ++frame_;
    // From the frame count, so the clock never drifts by rounding.
    now_ = double(frame_) * kFrameMs;
    // Everything made from here on belongs to this frame and first acts on the next.
    timers_.setNow(now_, frame_);
    transitions_.setNow(now_, frame_);

    bool moved = deliverInput();
    services_.audio->update(now_);
    alerts_.update();
    services_.urls->update();
    // What the network hands back usually changes the screen (a notice goes, an alert comes).
    moved |= net_.update() > 0;
    // When file work is to be waited for, its results arrive in this frame rather than whenever
    // the worker gets done.
    if (fileWorkWaited_) files_.waitIdle();
    moved |= files_.update() > 0;

    moved |= timers_.update(now_, frame_) > 0;
    // Counted before the update, since a transition may end in it and be gone from the count
    // although it has just moved something.
    moved |= transitions_.count() > 0;
    transitions_.update(now_, frame_);
    moved |= sprites_.update(now_);
    moved |= frameListeners_.count() > 0;
    frameListeners_.run(now_);
    if (physicsStep_) {
        moved = true;
        insideStep_ = true;
        // A copy: the step may replace or stop itself.
        const auto step = physicsStep_;
        step(kFrameMs / 1000.0);
        insideStep_ = false;
    }
    // `|=` evaluates the call whatever `moved` already is; `||` would skip the deferred changes on
    // every frame where something had moved.
    moved |= runDeferred();
    moved_ |= moved;
}

bool Engine::runDeferred() {
    // A change may defer another: it joins this phase, behind those already queued.
    bool ran = false;
    // Goes by index and rereads the size each time, because a change may append to the list. Each
    // one is moved out before it runs, so growth of the list cannot disturb it.
    for (std::size_t i = 0; i < deferred_.size(); ++i) {
        auto change = std::move(deferred_[i]);
        change();
        ran = true;
    }
    deferred_.clear();
    return ran;
}

void Engine::requestExit(int status) {
    // The first status wins; a negative one means that no exit has been asked for.
    if (exitStatus_ < 0) exitStatus_ = status;
}

void Engine::quit() {
    if (exitRequested()) return;
    // The listener runs before the exit is requested, so a status it asks for itself stands and
    // the 0 below is ignored.
    if (quitListener_) quitListener_();
    requestExit(0);
}

void Engine::captureToDocuments(const DisplayObject& object, const std::string& fileName,
                                std::function<void(bool)> done) {
    // Without a painter set, a 1 x 1 offscreen is made once and kept. It can be that small because
    // captureObject draws into a target of its own, sized for the object.
    if (painter_ == nullptr && !ownPainter_) {
        ownPainter_ = std::make_unique<Offscreen>(1, 1, paths_.assetsDir, fonts_, &pictures_);
    }
    SdlPainter& painter = painter_ != nullptr ? *painter_ : ownPainter_->painter();
    // The object is drawn now, on the caller's thread, and only encoding and writing are left to
    // the job. Shared ownership lets the job be copied, as a std::function must be.
    std::shared_ptr<SDL_Surface> picture(captureObject(painter, object).release(), SurfaceFree());
    const std::string path = paths_.documentsDir + "/" + fileName;
    // Until the new picture is written, the name no longer counts as captured.
    captured_.erase(fileName);
    files_.post([picture, path, dir = paths_.documentsDir, done = std::move(done), fileName, this](
                    const std::atomic<bool>&) {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        // A capture that gave no picture counts as not written: the older file goes and `done`
        // hears false.
        const bool written = picture && saveJpeg(picture.get(), path);
        // Neither an older picture nor a half-written one may pass for this one.
        if (!written) std::filesystem::remove(path, ec);
        // captured_ and `done` are touched only in this returned step, not while the file is being
        // written.
        return [this, fileName, done, written] {
            if (written) captured_.insert(fileName);
            if (done) done(written);
        };
    });
}

RegistrationId Engine::addDumpSection(std::string name, std::function<nlohmann::json()> section) {
    return dumpSections_.add({std::move(name), std::move(section)});
}

nlohmann::json Engine::dump() const {
    nlohmann::json out = nlohmann::json::object();
    out["frame"] = frame_;
    out["timeMs"] = now_;
    out["framesPerShownFrame"] = framesPerShownFrame_;
    out["shownFramesPerGameFrame"] = shownFramesPerGameFrame_;
    out["window"] = {{"fullscreen", settings_.fullscreen},
                     {"focused", focused_},
                     {"minimised", minimised_},
                     {"musicVolume", settings_.musicVolume},
                     {"effectsVolume", settings_.effectsVolume}};
    out["gamepad"] = gamepad_.toJson();
    out["gamepad"]["pointer"] = pointer_.toJson();
    out["device"] = {{"model", services_.device.model}, {"platformName", services_.device.platformName}};
    out["store"] = services_.store->toJson();
    out["pictures"] = {{"density", pictures_.density()},
                       {"fromTwins", painter_ != nullptr ? painter_->drawnFromTwins() : std::vector<std::string>{}}};
    out["errors"] = loggedErrors();
    out["errorCount"] = loggedErrorCount();
    // Added sections come last, so one named like an entry above replaces it.
    dumpSections_.visit([&out](const auto& named) { out[named.first] = named.second(); });
    return out;
}

}  // namespace zorvath::engine
