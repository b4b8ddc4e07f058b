#pragma once

#include <filesystem>
#include <string>

namespace zorvath::engine {

// Held by the running game for its data folder, so that a second game started on the same folder knows
// that the store is taken. Released when the game ends, however it ends.
class InstanceLock {
public:
    explicit InstanceLock(const std::filesystem::path& file);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // This game holds the lock: the store is its alone.
    bool held() const { return fd_ >= 0; }
    // Why the lock is not held, in the player's words: another game has it, or the lock file cannot be made.
    // Empty while held. A game without the lock must not write the store.
    const std::string& problem() const { return problem_; }

private:
    int fd_ = -1;
    std::string problem_;
};

}  // namespace zorvath::engine
