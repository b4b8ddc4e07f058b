#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace zorvath::engine {

// The log of one run, for a player to attach to a bug report. The newest run writes "zorvath.log"; the runs
// before it are kept as "zorvath.log.1" (the last) to "zorvath.log.4", older ones are dropped. A run that
// logs a flood stops writing at `kMostBytes` and says so.
class LogFile {
public:
    static constexpr int kKeptRuns = 5;
    static constexpr std::uintmax_t kMostBytes = 256 * 1024;

    // Moves the earlier runs' logs along and starts this run's in `folder`, made if missing. Null when the
    // folder cannot be written: the game runs without a log.
    static std::unique_ptr<LogFile> start(const std::filesystem::path& folder);

    static std::filesystem::path fileOfRun(const std::filesystem::path& folder, int runsAgo);

    // One line, written through at once so that a crash keeps what came before it.
    void write(const std::string& line);

private:
    explicit LogFile(std::ofstream out) : out_(std::move(out)) {}

    std::ofstream out_;
    std::uintmax_t written_ = 0;
    bool full_ = false;
};

}  // namespace zorvath::engine
