#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvath::engine {

// One "key = value" line of the configuration file.
struct ConfigEntry {
    std::string key;
    std::string value;
    int line = 0;
};

// The player's configuration file, read once at start-up: "key = value" lines, blank lines and lines
// starting with "#". What the values mean is for the game to say; this only reads them. A line that
// cannot be read is named in `problems` and left out; a missing file is no problem, every value has
// its default then.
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
