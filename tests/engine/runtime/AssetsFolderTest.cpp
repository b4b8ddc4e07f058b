#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/runtime/AssetsFolder.h"
#include "tests/support/TempDir.h"

namespace zorvath::engine {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

struct Layout {
    const char* name;
    std::vector<std::string> folders;  // made under the temporary root
    std::string given;                 // --assets-dir, relative to the root; empty for none
    std::string program;               // the program's folder, relative to the root
    std::string expected;              // the folder found, relative to the root; empty for none
};

class AssetsFolderLayouts : public ::testing::TestWithParam<Layout> {};

TEST_P(AssetsFolderLayouts, FindTheFolderTheGameShouldUse) {
    const Layout& layout = GetParam();
    TempDir root;
    for (const std::string& folder : layout.folders) fs::create_directories(root / folder);
    const AssetsSearch search =
        findAssetsFolder(layout.given.empty() ? "" : (root / layout.given).string(), root / layout.program);
    if (layout.expected.empty()) {
        EXPECT_FALSE(search.found.has_value()) << search.found->string();
    } else {
        ASSERT_TRUE(search.found.has_value()) << search.problem();
        EXPECT_EQ(fs::canonical(*search.found), fs::canonical(root / layout.expected));
    }
}

INSTANTIATE_TEST_SUITE_P(
    AssetsFolder, AssetsFolderLayouts,
    ::testing::Values(
        Layout{"BuildTree", {"build/assets"}, "", "build", "build/assets"},
        Layout{"Installed", {"usr/bin", "usr/share/zorvath"}, "", "usr/bin", "usr/share/zorvath"},
        // A build tree wins over an installed copy beside it.
        Layout{"BuildTreeFirst", {"p/bin/assets", "p/share/zorvath"}, "", "p/bin", "p/bin/assets"},
        Layout{"GivenFolder", {"mine", "build/assets"}, "mine", "build", "mine"},
        // A wrong --assets-dir is a mistake to tell, not a reason to fall back on another folder.
        Layout{"GivenButMissing", {"build/assets"}, "nowhere", "build", ""},
        Layout{"Neither", {"usr/bin", "usr/share/other"}, "", "usr/bin", ""}),
    [](const ::testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

TEST(AssetsFolder, TheProblemNamesEveryFolderLookedAt) {
    TempDir root;
    fs::create_directories(root / "opt" / "bin");
    const AssetsSearch search = findAssetsFolder("", root / "opt" / "bin");
    ASSERT_FALSE(search.found.has_value());
    const std::string problem = search.problem();
    EXPECT_NE(problem.find((root / "opt" / "bin" / "assets").string()), std::string::npos) << problem;
    EXPECT_NE(problem.find((root / "opt" / "share" / "zorvath").string()), std::string::npos) << problem;
    EXPECT_NE(problem.find("--assets-dir"), std::string::npos) << problem;
}

}  // namespace
}  // namespace zorvath::engine
