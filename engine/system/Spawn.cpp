/*
 * Starts a program with this process's environment and returns its pid without waiting for it to
 * end.
 */
#include "engine/system/Spawn.h"

#include <spawn.h>
#include <unistd.h>  // environ

#include <cerrno>
#include <cstring>

namespace zorvath::engine {

Spawned spawnProcess(const std::vector<std::string>& argv) {
    if (argv.empty()) return {-1, "No program to start"};
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawnp returns the error number itself instead of setting errno, so strerror is given
    // that value.
    if (const int error = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ); error != 0) {
        return {-1, "Cannot start \"" + argv[0] + "\": " + std::strerror(error)};
    }
    return {pid, {}};
}

}  // namespace zorvath::engine
