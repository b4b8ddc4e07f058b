#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zorvath::engine {

// Debug lines reach standard error only while debug logging is on; errors always do. The latest errors are
// also kept so the headless dump can show them.
constexpr size_t kKeptErrors = 100;

void setDebugLogging(bool on);
bool debugLogging();
void logDebug(const std::string& message);
void logError(const std::string& message);
const std::vector<std::string>& loggedErrors();
// Every error logged, the ones no longer kept too.
size_t loggedErrorCount();
void clearLoggedErrors();

}  // namespace zorvath::engine
