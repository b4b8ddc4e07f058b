/*
 * Chooses the player's folders by trying sources in a fixed order: an explicit option, the XDG
 * variable, then the home folder. `resolve` falls back to the working directory when there is no
 * home, while `stateFolder` gives nothing. Only `createFolders` changes the disk.
 */
#include "engine/store/DataPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <system_error>

namespace zorvath::engine {

namespace fs = std::filesystem;

std::optional<fs::path> DataPaths::homeFolder(const std::function<const char*(const char*)>& getenv) {
    // An empty HOME counts as unset.
    if (const char* home = getenv("HOME"); home && *home) return fs::path(home);
    // The entry lies in storage that later password lookups may overwrite, so the folder is copied
    // into a path at once.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir) {
        return fs::path(entry->pw_dir);
    }
    return std::nullopt;
}

DataPaths DataPaths::resolve(const std::optional<fs::path>& dataDirOption,
                             const std::function<const char*(const char*)>& getenv) {
    // The option is taken as given, even when it is relative.
    if (dataDirOption && !dataDirOption->empty()) return {*dataDirOption};
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) {
        return {fs::path(xdg) / "zorvath"};
    }
    if (const auto home = homeFolder(getenv)) return {*home / ".local" / "share" / "zorvath"};
    return {fs::current_path() / ".zorvath"};
}

std::optional<fs::path> DataPaths::stateFolder(const std::function<const char*(const char*)>& getenv) {
    if (const char* xdg = getenv("XDG_STATE_HOME"); xdg && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / "zorvath";
    }
    if (const auto home = homeFolder(getenv)) return *home / ".local" / "state" / "zorvath";
    return std::nullopt;
}

std::string DataPaths::createFolders() const {
    std::error_code ec;
    // Creating Documents also creates the data folder above it; folders that already exist are no
    // error.
    fs::create_directories(documentsDir(), ec);
    if (ec) return "Cannot create the folder \"" + documentsDir().string() + "\": " + ec.message();
    return {};
}

}  // namespace zorvath::engine
