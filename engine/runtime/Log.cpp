/*
 * Sends messages to stderr, to a capped list of recent errors and to a log file once one is
 * started. Errors go to all three; notes go to the file, and to stderr only with debug logging on.
 * The functions share one LogState.
 */
#include "engine/runtime/Log.h"

#include <cstdio>
#include <ctime>
#include <memory>

#include "engine/runtime/LatestEntries.h"
#include "engine/runtime/LogFile.h"

namespace zorvath::engine {

namespace {
struct LogState {
    bool debug = false;
    LatestEntries<std::string> errors{kKeptErrors};
    std::unique_ptr<LogFile> file;
};
// Built on first use, so logging works even from another file's static initialisers.
LogState& state() {
    static LogState s;
    return s;
}

void toFile(const char* kind, const std::string& message) {
    // Without a started file the line is dropped, not kept for later.
    if (!state().file) return;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    state().file->write(std::string(stamp) + " " + kind + ": " + message);
}

}  // namespace

void setDebugLogging(bool on) { state().debug = on; }
bool debugLogging() { return state().debug; }

void logDebug(const std::string& message) {
    if (state().debug) std::fprintf(stderr, "%s\n", message.c_str());
}

void logError(const std::string& message) {
    std::fprintf(stderr, "zorvath: %s\n", message.c_str());
    // Kept without the prefix or time stamp that the other outputs add.
    state().errors.add(message);
    toFile("error", message);
}

void logNote(const std::string& message) {
    logDebug(message);
    toFile("note", message);
}

bool startLogFile(const std::filesystem::path& folder) {
    // A further call replaces the current file, and a null result turns file logging off.
    state().file = LogFile::start(folder);
    return state().file != nullptr;
}

const std::vector<std::string>& loggedErrors() { return state().errors.kept(); }
size_t loggedErrorCount() { return state().errors.count(); }
void clearLoggedErrors() { state().errors.clear(); }

}  // namespace zorvath::engine
