/*
 * Keeps the debug switch and the latest errors in one process-wide state, which every function
 * here goes through.
 */
#include "engine/runtime/Log.h"

#include <cstdio>

#include "engine/runtime/LatestEntries.h"

namespace zorvath::engine {

namespace {
struct LogState {
    bool debug = false;
    LatestEntries<std::string> errors{kKeptErrors};
};
// Built on first use, so an error logged during static initialization elsewhere finds it ready.
LogState& state() {
    static LogState s;
    return s;
}
}  // namespace

void setDebugLogging(bool on) { state().debug = on; }
bool debugLogging() { return state().debug; }

void logDebug(const std::string& message) {
    if (state().debug) std::fprintf(stderr, "%s\n", message.c_str());
}

void logError(const std::string& message) {
    std::fprintf(stderr, "zorvath: %s\n", message.c_str());
    state().errors.add(message);
}

// A view of the live list: the next logged error may drop its first entry.
const std::vector<std::string>& loggedErrors() { return state().errors.kept(); }
size_t loggedErrorCount() { return state().errors.count(); }
void clearLoggedErrors() { state().errors.clear(); }

}  // namespace zorvath::engine
