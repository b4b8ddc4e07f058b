#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace zorvath::engine {

using FrameListenerId = std::uint64_t;

// Callbacks run once per frame, registered only while needed.
class FrameListeners {
public:
    FrameListenerId add(std::function<void(double nowMs)> listener);
    bool remove(FrameListenerId id);
    int count() const { return static_cast<int>(listeners_.size()); }
    // Listeners added during the run wait for the next frame; removed ones do not run.
    void run(double nowMs);

private:
    struct Entry {
        FrameListenerId id;
        std::function<void(double)> fn;
    };
    std::vector<Entry> listeners_;
    FrameListenerId nextId_ = 1;
};

}  // namespace zorvath::engine
