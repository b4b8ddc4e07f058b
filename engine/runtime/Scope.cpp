/*
 * Passes registrations on to the engine and remembers the ids it gets back, so that cancelAll can
 * withdraw them together. Timers, transitions and frame listeners can end without the scope
 * hearing of it, so their ids are pruned whenever one of these is added. The other kinds stay
 * listed until cancelAll. The destructor calls into the engine as well, so the engine must outlive
 * the scope.
 */
#include "engine/runtime/Scope.h"

#include "engine/runtime/Engine.h"

namespace zorvath::engine {

TimerId Scope::performWithDelay(double delayMs, std::function<void(int)> callback, int iterations) {
    prune();
    timers_.push_back(engine_.timers().performWithDelay(delayMs, std::move(callback), iterations));
    // The caller gets the same id the scope keeps, and one id covers all the iterations.
    return timers_.back();
}

TimerId Scope::performWithDelay(double delayMs, std::function<void()> callback) {
    prune();
    timers_.push_back(engine_.timers().performWithDelay(delayMs, std::move(callback)));
    return timers_.back();
}

TransitionId Scope::transitionTo(const DisplayPtr& object, TransitionSpec motion) {
    prune();
    const TransitionId id = engine_.transitions().to(object, std::move(motion));
    // An id of 0 stands for no transition, so there is nothing to cancel later; the caller still
    // receives the 0.
    if (id != 0) transitions_.push_back(id);
    return id;
}

FrameListenerId Scope::addFrameListener(std::function<void(double)> listener) {
    prune();
    frameListeners_.push_back(engine_.frameListeners().add(std::move(listener)));
    return frameListeners_.back();
}

RegistrationId Scope::addKeyListener(std::function<bool(const KeyEvent&)> listener) {
    keyListeners_.push_back(engine_.addKeyListener(std::move(listener)));
    return keyListeners_.back();
}

RegistrationId Scope::addZoomListener(std::function<bool(const ZoomGesture&)> listener) {
    zoomListeners_.push_back(engine_.addZoomListener(std::move(listener)));
    return zoomListeners_.back();
}

RegistrationId Scope::addWindowListener(std::function<void(const WindowEvent&)> listener) {
    windowListeners_.push_back(engine_.addWindowListener(std::move(listener)));
    return windowListeners_.back();
}

RegistrationId Scope::addDumpSection(std::string name, std::function<nlohmann::json()> section) {
    dumpSections_.push_back(engine_.addDumpSection(std::move(name), std::move(section)));
    return dumpSections_.back();
}

void Scope::prune() {
    // Asks the engine about each id rather than tracking endings here, so a timer cancelled
    // directly through the engine is forgotten too.
    std::erase_if(timers_, [this](TimerId id) { return !engine_.timers().pending(id); });
    std::erase_if(transitions_, [this](TransitionId id) { return !engine_.transitions().running(id); });
    std::erase_if(frameListeners_, [this](FrameListenerId id) { return !engine_.frameListeners().contains(id); });
}

void Scope::cancelAll() {
    for (TimerId id : timers_) engine_.timers().cancel(id);
    for (TransitionId id : transitions_) engine_.transitions().cancel(id);
    for (FrameListenerId id : frameListeners_) engine_.frameListeners().remove(id);
    for (RegistrationId id : keyListeners_) engine_.removeKeyListener(id);
    for (RegistrationId id : zoomListeners_) engine_.removeZoomListener(id);
    for (RegistrationId id : windowListeners_) engine_.removeWindowListener(id);
    for (RegistrationId id : dumpSections_) engine_.removeDumpSection(id);
    // With the lists empty, a second call, such as the destructor's after an explicit one, does
    // nothing, and the scope can be used again.
    timers_.clear();
    transitions_.clear();
    frameListeners_.clear();
    keyListeners_.clear();
    zoomListeners_.clear();
    windowListeners_.clear();
    dumpSections_.clear();
}

}  // namespace zorvath::engine
