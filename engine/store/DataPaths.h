#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace zorvath::engine {

// Where the player's own files live: the box store and the documents folder.
struct DataPaths {
    std::filesystem::path dataDir;

    std::filesystem::path storeFile() const { return dataDir / "zorvath.sqlite3"; }
    // Held by the game that uses the store.
    std::filesystem::path lockFile() const { return dataDir / "zorvath.lock"; }
    std::filesystem::path documentsDir() const { return dataDir / "Documents"; }

    // --data-dir when given, else $XDG_DATA_HOME/zorvath, else ~/.local/share/zorvath.
    // `getenv` is replaceable so the choice can be checked without touching the real environment.
    static DataPaths resolve(const std::optional<std::filesystem::path>& dataDirOption,
                             const std::function<const char*(const char*)>& getenv = ::getenv);

    // $HOME, else the account's home folder from the password database; null when there is none.
    static std::optional<std::filesystem::path> homeFolder(const std::function<const char*(const char*)>& getenv);

    // Where the logs go: $XDG_STATE_HOME/zorvath, else ~/.local/state/zorvath; null without a home folder.
    static std::optional<std::filesystem::path> stateFolder(
        const std::function<const char*(const char*)>& getenv = ::getenv);

    // Creates the data and documents folders; empty on success, else a message naming the folder.
    std::string createFolders() const;
};

}  // namespace zorvath::engine
