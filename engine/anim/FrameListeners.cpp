/*
 * Calls the listeners in the order they were added, working from a list of ids so that callbacks
 * may change the listeners meanwhile.
 */
#include "engine/anim/FrameListeners.h"

#include <algorithm>

namespace zorvath::engine {

FrameListenerId FrameListeners::add(std::function<void(double)> listener) {
    const FrameListenerId id = nextId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

bool FrameListeners::remove(FrameListenerId id) {
    return std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; }) > 0;
}

void FrameListeners::run(double nowMs) {
    // The ids of this frame: those added while it runs are not among them.
    std::vector<FrameListenerId> ids;
    for (const auto& e : listeners_) ids.push_back(e.id);
    for (FrameListenerId id : ids) {
        // Looked up afresh, as an earlier callback may have removed or moved the entry.
        auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const Entry& e) { return e.id == id; });
        if (it == listeners_.end()) continue;
        // A copy, so that a listener removing itself does not destroy the function it is running
        // in.
        auto fn = it->fn;
        fn(nowMs);
    }
}

}  // namespace zorvath::engine
