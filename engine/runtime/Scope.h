#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/FrameListeners.h"
#include "engine/anim/Timers.h"
#include "engine/anim/Transitions.h"
#include "engine/runtime/InputEvents.h"
#include "engine/runtime/Registry.h"

namespace zorvath::engine {

class Engine;

// What a screen or a level registers with the engine: timers, transitions, frame listeners, key, zoom and
// window listeners and dump sections. `cancelAll()` (and the destructor) cancels every one of them that is
// still pending, so that no callback outlives what it refers to. Transitions cancelled this way do not complete.
class Scope {
public:
    explicit Scope(Engine& engine) : engine_(engine) {}
    ~Scope() { cancelAll(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    Engine& engine() const { return engine_; }

    TimerId performWithDelay(double delayMs, std::function<void(int count)> callback, int iterations = 1);
    TimerId performWithDelay(double delayMs, std::function<void()> callback);
    TransitionId transitionTo(const DisplayPtr& object, TransitionSpec motion);
    FrameListenerId addFrameListener(std::function<void(double nowMs)> listener);
    RegistrationId addKeyListener(std::function<bool(const KeyEvent&)> listener);
    RegistrationId addZoomListener(std::function<bool(const ZoomGesture&)> listener);
    RegistrationId addWindowListener(std::function<void(const WindowEvent&)> listener);
    RegistrationId addDumpSection(std::string name, std::function<nlohmann::json()> section);

    void cancelAll();

private:
    // Forgets what is already over, so that a long-lived scope does not grow.
    void prune();

    Engine& engine_;
    std::vector<TimerId> timers_;
    std::vector<TransitionId> transitions_;
    std::vector<FrameListenerId> frameListeners_;
    std::vector<RegistrationId> keyListeners_;
    std::vector<RegistrationId> zoomListeners_;
    std::vector<RegistrationId> windowListeners_;
    std::vector<RegistrationId> dumpSections_;
};

}  // namespace zorvath::engine
