/*
 * Takes an exclusive `flock` on a file and keeps the descriptor open for as long as the object
 * lives; closing it releases the lock.
 */
#include "engine/store/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zorvath::engine {

InstanceLock::InstanceLock(const std::filesystem::path& file) {
    const auto cannot = [&](int error) {
        problem_ = "The game's lock \"" + file.string() + "\" cannot be made (" + std::strerror(error) + ")";
    };
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        cannot(errno);
        return;
    }
    // LOCK_NB makes a second game fail at once with EWOULDBLOCK instead of waiting for the first
    // to end.
    if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        // Kept before other calls can change errno.
        const int error = errno;
        if (error == EWOULDBLOCK) {
            problem_ = "Zorvath is already running";
        } else {
            cannot(error);
        }
        ::close(fd_);
        fd_ = -1;
    }
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace zorvath::engine
