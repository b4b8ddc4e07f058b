#pragma once

#include <string>

namespace zorvath {

// Debug output: reaches the console only while debug logging is on (--debug).
void Log(const std::string& message);

}  // namespace zorvath
