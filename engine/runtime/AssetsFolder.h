#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zorvath::engine {

struct AssetsSearch {
    std::optional<std::filesystem::path> found;
    std::vector<std::filesystem::path> tried;  // in the order looked at

    // What to tell the player when nothing was found.
    std::string problem() const;
};

// The folder of the game's pictures, sounds and levels: the one given on the command line, else the "assets"
// folder beside the program (a build tree), else share/zorvath beside the bin/ it is installed in. The
// working directory plays no part, so the game starts from anywhere.
AssetsSearch findAssetsFolder(const std::string& given, const std::filesystem::path& programDir);

// The folder of the running program, through /proc so that a link or a relative start does not mislead.
std::filesystem::path programDir();

}  // namespace zorvath::engine
