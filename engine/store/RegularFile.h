#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace zorvath::engine {

// What reading a file gave: its whole text, or why there is none.
struct FileText {
    std::string text;
    std::string error;  // empty when read; "… is not a regular file", "… is larger than …", "cannot read …"
    bool missing = false;  // there is nothing at the path (error says so too)

    bool ok() const { return error.empty(); }
};

// Reads a whole file of at most `limitBytes`. Only a regular file is read: a folder, a FIFO or a device such as
// /dev/zero is refused before any byte is read, so that no input can block the game or fill its memory, and
// nothing beyond the limit is ever read, even from a file that grows meanwhile. `what` names the file in the
// messages ("the level file").
FileText readRegularFile(const std::filesystem::path& path, std::size_t limitBytes, const std::string& what);

// "12 MB", "64 kB", "900 bytes": a limit in the player's words.
std::string describeBytes(std::size_t bytes);

}  // namespace zorvath::engine
