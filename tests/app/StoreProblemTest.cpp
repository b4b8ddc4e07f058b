/*
 * Starts the whole game inside the test process on a data folder whose saved game is in trouble,
 * then checks what the player is told and what is left on disk. Each case prepares the store file,
 * keeps a copy of its bytes, sets up whatever holds or blocks it, and calls LaunchTheGame. The
 * order matters: the bytes are read before any lock is taken, and locks are let go before the test
 * opens the store itself. The evidence comes from two sides, the dump printed by the game's script
 * and the folder as listed by FilesIn.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Application.h"
#include "engine/runtime/Launcher.h"
#include "engine/store/BoxStore.h"
#include "engine/store/InstanceLock.h"
#include "tests/support/TempDir.h"

namespace zorvath {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing::readFile;
using testing::TempDir;
using testing::writeFile;

// The whole game started as the player starts it (the launcher and the application, headless) on the data
// folder `data`; the dump its script ends with.
nlohmann::json LaunchTheGame(const fs::path& data, int& status) {
    // The script lies beside the data folder, not in it, so it does not count among the files
    // checked after the launch.
    const fs::path script = data.parent_path() / "script.txt";
    writeFile(script, "wait 500\ndump\n");
    std::vector<std::string> args = {"zorvath",    "--headless", "--script", script.string(), "--data-dir",
                                     data.string(), "--assets-dir", ZORVATH_TEST_ASSETS_DIR};
    // The pointers lead into the strings of args, so args must neither grow nor go away before
    // launch returns.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    std::ostringstream out;
    // The dump is printed on std::cout and caught here. The whole text is parsed as one JSON
    // value, so anything else printed there would fail the parse.
    std::streambuf* const console = std::cout.rdbuf(out.rdbuf());
    status = engine::launch(int(argv.size()), argv.data(), "test",
                            [](engine::Engine& engine, const engine::LaunchContext& context) {
                                // The cast hides the type but shares the ownership, so the
                                // application is still destroyed as what it is.
                                return std::static_pointer_cast<void>(Application::start(engine, context));
                            });
    // Restored before the parse, which throws on bad text: std::cout would otherwise keep writing
    // to the buffer of a destroyed stream.
    std::cout.rdbuf(console);
    return nlohmann::json::parse(out.str());
}

// Directory iteration has no fixed order, so the names are sorted to read the same from run to
// run. Subfolders are neither listed nor entered.
std::vector<std::string> FilesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.is_regular_file()) names.push_back(entry.path().filename());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A store the game cannot use for now is left where it is, byte for byte: the player is told in a Zorvath
// alert why and that progress will not be saved, and the level list comes up all the same. Only a damaged
// store is moved aside, and the game then saves into a fresh one.
TEST(StoreProblem, IsToldAtStartAndOnlyADamagedStoreIsMovedAside) {
    enum class Trouble { LockedByAnotherProgram, AnotherGameRunning, LockIsAFolder, Damaged, ForeignDatabase };
    struct Case {
        Trouble trouble;
        // A fragment of the alert's message, not the whole of it; it also labels the case in a
        // failure's trace.
        const char* told;
        bool movedAside;
        bool progressShown;  // the level list shows what the store holds, though nothing is saved
    } cases[] = {
        {Trouble::LockedByAnotherProgram, "another program is using the saved game", false, false},
        {Trouble::AnotherGameRunning, "Zorvath is already running", false, true},
        {Trouble::LockIsAFolder, "cannot be made (Is a directory)", false, true},
        {Trouble::Damaged, "was damaged", true, false},
        {Trouble::ForeignDatabase, "another program's database", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.told);
        TempDir dir;
        const fs::path data = dir / "data", file = data / "zorvath.sqlite3";
        fs::create_directories(data);
        if (c.trouble == Trouble::Damaged) {
            // A SQLite database begins with a fixed header, which a run of x lacks, so this cannot
            // be read as one.
            writeFile(file, std::string(4096, 'x'));
        } else if (c.trouble == Trouble::ForeignDatabase) {
            sqlite3* foreign = nullptr;
            ASSERT_EQ(sqlite3_open(file.c_str(), &foreign), SQLITE_OK);
            // A sound database this time, but with a table that is not the game's: it is refused
            // for its content, not for damage.
            ASSERT_EQ(sqlite3_exec(foreign, "CREATE TABLE recipes(name TEXT); INSERT INTO recipes VALUES ('soup')",
                                   nullptr, nullptr, nullptr),
                      SQLITE_OK);
            sqlite3_close(foreign);
        } else {
            // The remaining cases get a good store, whose 120 for level 1 is looked for again
            // after the launch.
            engine::Box settings = engine::BoxStore::open(file).store.openBox("settings");
            settings.store("version", 1.0);
            settings.store("level1", 120.0);
            ASSERT_TRUE(settings.save());
        }
        const std::string bytes = readFile(file);

        sqlite3* other = nullptr;
        std::optional<engine::InstanceLock> running;
        if (c.trouble == Trouble::LockedByAnotherProgram) {
            ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
            // EXCLUSIVE takes the lock at once, where a plain BEGIN would wait for the first
            // statement that needs it. Nothing is written, so the file still equals bytes.
            ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        }
        // The test itself plays the other running game, and holds the lock until the reset after
        // the launch.
        if (c.trouble == Trouble::AnotherGameRunning) running.emplace(data / "zorvath.lock");
        if (c.trouble == Trouble::LockIsAFolder) fs::create_directory(data / "zorvath.lock");

        // Starts at -1 so that the 0 expected below has to come from the launch.
        int status = -1;
        const nlohmann::json dump = LaunchTheGame(data, status);
        // Let go before the first assertion after the launch, since a failed ASSERT leaves the
        // test at once and would skip this, and before the store is opened again below.
        if (other) {
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(other);
        }
        running.reset();

        EXPECT_EQ(status, 0);
        EXPECT_EQ(dump["screen"], "levels");
        // Has to stop the test when there is no alert, as indexing a const JSON array past its end
        // is undefined.
        ASSERT_FALSE(dump["alerts"].empty());
        EXPECT_EQ(dump["alerts"][0]["title"], "Zorvath");
        const std::string message = dump["alerts"][0]["message"];
        EXPECT_THAT(message, HasSubstr(c.told));
        const std::vector<std::string> files = FilesIn(data);
        if (c.progressShown) {
            EXPECT_EQ(dump["store"]["settings"]["level1"], 120) << dump["store"].dump();
            EXPECT_EQ(dump["levelsScreen"]["levels"][0]["score"], "120") << dump["levelsScreen"].dump();
        }
        if (c.movedAside) {
            ASSERT_EQ(files.size(), 3u) << ::testing::PrintToString(files);  // the lock, the fresh store, the old
            EXPECT_NE(engine::BoxStore::open(file).store.openBox("settings").retrieve("level1"), engine::BoxValue(120.0));
            // The name given to the old file is not assumed: with three files present, it is the
            // one that is neither store nor lock.
            const auto aside = std::find_if(files.begin(), files.end(), [](const std::string& name) {
                return name != "zorvath.sqlite3" && name != "zorvath.lock";
            });
            ASSERT_NE(aside, files.end());
            EXPECT_TRUE(readFile(data / *aside) == bytes) << *aside << " is not the damaged file byte for byte";
            // Neither old file held a version entry, so finding one shows that the new store was
            // really written.
            EXPECT_NE(engine::BoxStore::open(file).store.openBox("settings").retrieve("version"), std::nullopt)
                << "the fresh store takes the progress";
        } else {
            EXPECT_THAT(message, HasSubstr("Progress cannot be saved"));
            // Compared before the store is opened again below, so that this opening cannot be the
            // cause of a difference.
            EXPECT_TRUE(readFile(file) == bytes) << "the store was changed";
            EXPECT_EQ(std::count(files.begin(), files.end(), "zorvath.sqlite3"), 1);
            // The store and the lock (a folder is not listed).
            EXPECT_EQ(files.size(), c.trouble == Trouble::LockIsAFolder ? 1u : 2u) << ::testing::PrintToString(files);
            // The trouble is over by now, so the store must open again and still hold the 120
            // saved before the launch.
            EXPECT_EQ(engine::BoxStore::open(file).store.openBox("settings").retrieve("level1"),
                      engine::BoxValue(120.0));
        }
    }
}

}  // namespace
}  // namespace zorvath
