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
void clearLoggedErrors();

}  // namespace zorvath::engine
