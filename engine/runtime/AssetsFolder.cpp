/*
 * Finds the assets folder by trying candidates in order until one is a directory, keeping those
 * tried for the error message, and locates the running program's folder.
 */
#include "engine/runtime/AssetsFolder.h"

namespace zorvath::engine {

namespace fs = std::filesystem;

AssetsSearch findAssetsFolder(const std::string& given, const fs::path& programDir) {
    std::vector<fs::path> candidates;
    if (!given.empty()) {
        // A folder given by the player is the only candidate: if it is wrong, the search fails
        // rather than falling back.
        candidates = {given};
    } else {
        // Normalised as text alone: /opt/game/bin becomes /opt/game/share/zorvath.
        candidates = {programDir / "assets", (programDir / ".." / "share" / "zorvath").lexically_normal()};
    }
    AssetsSearch search;
    for (const fs::path& candidate : candidates) {
        search.tried.push_back(candidate);
        std::error_code ec;
        if (fs::is_directory(candidate, ec)) {
            search.found = candidate;
            break;
        }
    }
    return search;
}

std::string AssetsSearch::problem() const {
    std::string where;
    for (const fs::path& folder : tried) where += (where.empty() ? "" : " or ") + folder.string();
    return "the game's assets are not in " + where + " (use --assets-dir DIR)";
}

fs::path programDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

}  // namespace zorvath::engine
