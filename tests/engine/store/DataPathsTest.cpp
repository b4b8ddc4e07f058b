/*
 * Checks where the game's data and logs go and that the data folders are created on first run. The
 * folder choices run against a made-up environment, so they neither depend on the machine nor
 * touch the disk; only the creation test uses a real temporary folder.
 */
#include "engine/store/DataPaths.h"

#include <map>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace zorvath::engine {
namespace {

TEST(DataPaths, ChoosesTheFolderByOptionThenXdgThenHome) {
    struct Case {
        const char* name;
        std::optional<std::filesystem::path> option;
        std::map<std::string, std::string> env;
        std::filesystem::path expected;
    };
    // The folder given by option is used exactly as it stands, while "zorvath" is appended to one
    // from the environment: "/x/data" becomes "/x/data/zorvath". A relative or empty XDG value
    // counts as unset and falls through to HOME.
    const Case cases[] = {
        {"option wins", "/srv/play", {{"XDG_DATA_HOME", "/x"}, {"HOME", "/home/p"}}, "/srv/play"},
        {"xdg", std::nullopt, {{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/p"}}, "/x/data/zorvath"},
        {"relative xdg is ignored", std::nullopt, {{"XDG_DATA_HOME", "rel"}, {"HOME", "/home/p"}},
         "/home/p/.local/share/zorvath"},
        {"empty xdg is ignored", std::nullopt, {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}},
         "/home/p/.local/share/zorvath"},
        {"home", std::nullopt, {{"HOME", "/home/p"}}, "/home/p/.local/share/zorvath"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An unset variable gives null and an empty one gives "", so the two cases reach the code
        // as different inputs.
        const auto getenv = [&](const char* name) -> const char* {
            const auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(DataPaths::resolve(c.option, getenv).dataDir, c.expected);
    }
}

TEST(DataPaths, TheLogsGoUnderXdgStateHomeElseUnderHome) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> env;
        std::optional<std::filesystem::path> expected;
    };
    // Same order as for the data folder, but with its own variable and its own fallback under
    // HOME, ".local/state".
    const Case cases[] = {
        {"xdg", {{"XDG_STATE_HOME", "/x/state"}, {"HOME", "/home/p"}}, "/x/state/zorvath"},
        {"relative xdg is ignored", {{"XDG_STATE_HOME", "rel"}, {"HOME", "/home/p"}}, "/home/p/.local/state/zorvath"},
        {"home", {{"HOME", "/home/p"}}, "/home/p/.local/state/zorvath"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto getenv = [&](const char* name) -> const char* {
            const auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(DataPaths::stateFolder(getenv), c.expected);
    }
}

TEST(DataPaths, FirstRunCreatesTheDocumentsFolderInsideTheDataFolder) {
    zorvath::testing::TempDir dir;
    // Neither "new" nor "zorvath" exists yet, so creating the documents folder has to create its
    // parents too.
    const DataPaths paths = DataPaths::resolve(dir / "new" / "zorvath");
    EXPECT_EQ(paths.documentsDir().parent_path(), paths.dataDir);
    EXPECT_EQ(paths.storeFile().parent_path(), paths.dataDir);
    // The result is an error text, empty on success.
    EXPECT_EQ(paths.createFolders(), "");
    EXPECT_TRUE(std::filesystem::is_directory(paths.documentsDir()));

    // A plain file now sits where the data folder should be, so no folder can be made beneath it;
    // the error must name the documents folder that could not be created.
    zorvath::testing::writeFile(dir / "file", "");
    const DataPaths blocked = DataPaths::resolve(dir / "file");
    EXPECT_NE(blocked.createFolders().find(blocked.documentsDir().string()), std::string::npos);
}

}  // namespace
}  // namespace zorvath::engine
