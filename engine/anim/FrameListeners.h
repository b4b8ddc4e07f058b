#pragma once

#include <functional>

#include "engine/runtime/Registry.h"

namespace zorvath::engine {

using FrameListenerId = RegistrationId;

// Callbacks run once per frame, registered only while needed.
class FrameListeners {
public:
    FrameListenerId add(std::function<void(double nowMs)> listener) { return listeners_.add(std::move(listener)); }
    bool remove(FrameListenerId id) { return listeners_.remove(id); }
    bool contains(FrameListenerId id) const { return listeners_.contains(id); }
    int count() const { return listeners_.count(); }
    // Listeners added during the run wait for the next frame; removed ones do not run.
    void run(double nowMs) {
        listeners_.callUntil([nowMs](const std::function<void(double)>& listener) {
            listener(nowMs);
            return false;
        });
    }

private:
    Registry<std::function<void(double)>> listeners_;
};

}  // namespace zorvath::engine
