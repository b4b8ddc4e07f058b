#pragma once

#include <filesystem>

namespace zorvath::engine {

// Held by the running game for its data folder, so that a second game started on the same folder knows
// that the store is taken. Released when the game ends, however it ends.
class InstanceLock {
public:
    explicit InstanceLock(const std::filesystem::path& file);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when another running game holds the lock. A lock that cannot be taken for any other reason
    // (a folder that cannot be written) does not stop the game: the store tells what is wrong.
    bool heldElsewhere() const { return heldElsewhere_; }

private:
    int fd_ = -1;
    bool heldElsewhere_ = false;
};

}  // namespace zorvath::engine
