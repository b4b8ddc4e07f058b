#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace zorvath::engine {

struct Spawned {
    pid_t pid = -1;     // -1 when the program could not be started
    std::string error;  // why, naming the program
};

// Starts argv[0] (looked up on PATH) with exactly these arguments: no shell ever sees them.
Spawned spawnProcess(const std::vector<std::string>& argv);

}  // namespace zorvath::engine
