#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvath::engine {

// A configuration of links and addresses is a few hundred bytes; these leave room for comments.
inline constexpr std::size_t MAX_CONFIG_FILE_BYTES = 256 * 1024;
inline constexpr std::size_t MAX_CONFIG_LINE_LENGTH = 4096;
// How much of a bad line a message quotes.
inline constexpr std::size_t CONFIG_QUOTE_LENGTH = 60;

// One "key = value" line of the configuration file.
struct ConfigEntry {
    std::string key;
    std::string value;
    int line = 0;
};

// The player's configuration file, read once at start-up: "key = value" lines, blank lines and lines
// starting with "#". What the values mean is for the game to say; this only reads them. A line that
// cannot be read is named in `problems` and left out; a missing file is no problem, every value has
// its default then. Only a regular file within the size limit is read; otherwise every value keeps its default.
struct ConfigFile {
    std::filesystem::path path;
    std::vector<ConfigEntry> entries;  // in file order
    std::vector<std::string> problems;

    // $XDG_CONFIG_HOME/zorvath/zorvath.conf, else ~/.config/zorvath/zorvath.conf.
    static std::filesystem::path defaultPath(const std::function<const char*(const char*)>& getenv = ::getenv);
    static ConfigFile read(const std::filesystem::path& path);
    static ConfigFile parse(std::string_view text, std::filesystem::path path = {});

    // A problem of the entry's line, in the same words as the reader's own.
    std::string problemAt(const ConfigEntry& entry, const std::string& why) const;
};

}  // namespace zorvath::engine
