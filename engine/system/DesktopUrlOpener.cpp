#include "engine/system/DesktopUrlOpener.h"

#include "engine/system/Spawn.h"

namespace zorvath::engine {

bool DesktopUrlOpener::open(const std::string& url) {
    const Spawned child = spawnProcess({program_, url});
    if (child.pid < 0) {
        if (log_) log_(child.error + " to open " + url);
        return false;
    }
    reapInBackground(child.pid);
    return true;
}

}  // namespace zorvath::engine
