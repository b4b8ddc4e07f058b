#pragma once

#include <functional>
#include <string>

namespace zorvath::engine {

// Where a platform service sends its one-line diagnostics. The runtime decides whether they reach the
// console; an empty sink drops them.
using LogSink = std::function<void(const std::string& line)>;

}  // namespace zorvath::engine
