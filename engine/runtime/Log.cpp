#include "engine/runtime/Log.h"

#include <cstdio>

namespace zorvath::engine {

namespace {
struct LogState {
    bool debug = false;
    std::vector<std::string> errors;
};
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
    // Only the latest are kept: a long session must not grow without end.
    auto& errors = state().errors;
    if (errors.size() >= kKeptErrors) errors.erase(errors.begin());
    errors.push_back(message);
}

const std::vector<std::string>& loggedErrors() { return state().errors; }
void clearLoggedErrors() { state().errors.clear(); }

}  // namespace zorvath::engine
