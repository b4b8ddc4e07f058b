#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Application.h"
#include "common/ProgressStore.h"
#include "engine/runtime/Launcher.h"
#include "engine/store/BoxStore.h"
#include "tests/app/WinRun.h"
#include "tests/support/TempDir.h"

namespace zorvath {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::writeFile;

// `zorvath --headless --script` on the test levels, as a player starts it; the dumps it prints, one a line.
std::vector<nlohmann::json> RunTheGame(const fs::path& data, const fs::path& assets, const std::string& script) {
    const fs::path file = data.parent_path() / "script.txt";
    writeFile(file, script);
    std::vector<std::string> args = {"zorvath",     "--headless", "--script",     file.string(),
                                     "--data-dir",  data.string(), "--assets-dir", assets.string()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    std::ostringstream out;
    std::streambuf* const console = std::cout.rdbuf(out.rdbuf());
    const int status = engine::launch(int(argv.size()), argv.data(), "test",
                                      [](engine::Engine& engine, const engine::LaunchContext& context) {
                                          return std::static_pointer_cast<void>(Application::start(engine, context));
                                      });
    std::cout.rdbuf(console);
    EXPECT_EQ(status, 0);
    std::vector<nlohmann::json> dumps;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) dumps.push_back(nlohmann::json::parse(line));
    return dumps;
}

// A share in a headless run gets its answer (no connection: the run reaches no network) on the virtual clock:
// the same script gives the same frames, alerts and store, every run.
TEST(HeadlessShare, ARunWithAShareRepeats) {
    testing::AssetsWithTestLevels assets;
    const std::string script =
        "tap 277 250\nwait 1700\ntap 129 43\nwait 40000\ndump\n"
        "tap 480 525\ndump\nalert 1\ntap 480 525\nframes 3\ndump\n";
    std::vector<std::vector<nlohmann::json>> runs;
    for (int run = 0; run < 2; ++run) {
        TempDir dir;
        const fs::path data = dir / "data";
        {
            engine::BoxStore store = engine::BoxStore::open(data / "zorvath.sqlite3").store;
            engine::Box settings = store.openBox(SETTINGS_BOX);
            settings.store("version", 1.0);
            settings.store(levelKey(1), LEVEL_OPEN);
            ASSERT_TRUE(settings.save());
            // The tower that wins the test level.
            engine::Box castle = store.openBox("level1");
            castle.store("blocks", "@975,645$1:1:0:3^@975,585$2:1:0:3^@");
            castle.store("track", "");
            castle.store("material:stone", 2.0);
            castle.store("material:wood", 2.0);
            ASSERT_TRUE(castle.save());
        }
        runs.push_back(RunTheGame(data, assets.path(), script));
        ASSERT_EQ(runs.back().size(), 3u);
    }
    const std::vector<nlohmann::json>& dumps = runs[0];
    ASSERT_EQ(dumps[0]["game"]["outcome"]["levelWon"], true) << dumps[0]["game"]["outcome"].dump();
    // The probe's answer comes within the frame of the tap that asked, as the engine hands it over.
    EXPECT_EQ(dumps[1]["sharing"]["phase"], "idle");
    ASSERT_EQ(dumps[1]["alerts"].size(), 1u);
    EXPECT_EQ(dumps[1]["alerts"][0]["message"], "You must be connected to the Internet to share your snapshot!");
    EXPECT_EQ(dumps[2]["alerts"].size(), 2u);
    EXPECT_EQ(dumps[2]["httpRequests"].size(), 2u);
    for (std::size_t i = 0; i < dumps.size(); ++i) EXPECT_EQ(runs[1][i], dumps[i]) << "dump " << i;
}

}  // namespace
}  // namespace zorvath
