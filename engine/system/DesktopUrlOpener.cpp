/*
 * Starts one opener process per link and collects its exit status in later updates, so the game
 * never waits for it.
 */
#include "engine/system/DesktopUrlOpener.h"

#include <sys/wait.h>

#include <cerrno>

#include "engine/system/Spawn.h"

namespace zorvath::engine {

bool DesktopUrlOpener::open(const std::string& url) {
    const Spawned child = spawnProcess({program_, url});
    if (child.pid < 0) {
        if (log_) log_(child.error + " to open " + url);
        failed(url);
        return false;
    }
    running_.push_back({child.pid, url});
    return true;
}

void DesktopUrlOpener::update() {
    for (auto it = running_.begin(); it != running_.end();) {
        int status = 0;
        const pid_t done = waitpid(it->pid, &status, WNOHANG);
        // 0 means still running, and EINTR that the call was interrupted; both are asked again on
        // the next update.
        if (done == 0 || (done < 0 && errno == EINTR)) {
            ++it;
            continue;
        }
        if (done < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            if (log_) log_("\"" + program_ + "\" could not open " + it->url);
            failed(it->url);
        }
        // The process has been collected and its pid may be reused, so it must not be asked about
        // again.
        it = running_.erase(it);
    }
    deliverFailures();
}

}  // namespace zorvath::engine
