/*
 * Renames the earlier runs' logs one step along, opens a fresh one, then appends lines, each
 * flushed, until the size limit closes it.
 */
#include "engine/runtime/LogFile.h"

namespace zorvath::engine {

namespace fs = std::filesystem;

fs::path LogFile::fileOfRun(const fs::path& folder, int runsAgo) {
    return folder / (runsAgo == 0 ? std::string("zorvath.log") : "zorvath.log." + std::to_string(runsAgo));
}

std::unique_ptr<LogFile> LogFile::start(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    fs::remove(fileOfRun(folder, kKeptRuns - 1), ec);
    // Oldest first: ".3" moves to ".4" before ".2" moves to ".3", so no rename lands on a log
    // still waiting to move.
    for (int runsAgo = kKeptRuns - 2; runsAgo >= 0; --runsAgo) {
        fs::rename(fileOfRun(folder, runsAgo), fileOfRun(folder, runsAgo + 1), ec);
    }
    std::ofstream out(fileOfRun(folder, 0), std::ios::trunc);
    if (!out) return nullptr;
    return std::unique_ptr<LogFile>(new LogFile(std::move(out)));
}

void LogFile::write(const std::string& line) {
    if (full_) return;
    // The 1 counts the newline. A line that would pass the limit is dropped whole.
    if (written_ + line.size() + 1 > kMostBytes) {
        full_ = true;
        out_ << "(the log of this run ends here: it has reached its size limit)\n" << std::flush;
        return;
    }
    out_ << line << '\n' << std::flush;
    written_ += line.size() + 1;
}

}  // namespace zorvath::engine
