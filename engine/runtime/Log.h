#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace zorvath::engine {

// Debug lines reach standard error only while debug logging is on; errors always do. The latest errors are
// also kept so the headless dump can show them. With a log file started, errors and notes (what the run
// is made of: version, drivers) go there too.
constexpr size_t kKeptErrors = 100;

void setDebugLogging(bool on);
bool debugLogging();
void logDebug(const std::string& message);
void logError(const std::string& message);
// For the log file only (and standard error while debugging).
void logNote(const std::string& message);
// This run's log file in `folder` (see LogFile); false when it cannot be written.
bool startLogFile(const std::filesystem::path& folder);
const std::vector<std::string>& loggedErrors();
// Every error logged, the ones no longer kept too.
size_t loggedErrorCount();
void clearLoggedErrors();

}  // namespace zorvath::engine
