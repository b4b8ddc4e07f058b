#pragma once

#include <string>
#include <vector>

namespace zorvath::engine {

// Debug lines reach standard error only while debug logging is on; errors always do. Errors are also kept so
// the headless dump can show them.
void setDebugLogging(bool on);
bool debugLogging();
void logDebug(const std::string& message);
void logError(const std::string& message);
const std::vector<std::string>& loggedErrors();
void clearLoggedErrors();

}  // namespace zorvath::engine
