/*
 * Starts the whole program through launch with made-up command lines, and checks the exit status
 * and what the game is given. The files a run needs are written to a temporary folder first and
 * named in its arguments. A small game made by the helper notes that it was reached and keeps a
 * copy of its context. A bad command line or script gives 2 and missing assets give 1, both before
 * the game is made; otherwise the status is the one the game asks for, or 0.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Launcher.h"
#include "engine/store/InstanceLock.h"
#include "tests/support/TempDir.h"

namespace zorvath::engine {
namespace {

using testing::TempDir;
using testing::writeFile;

// What one start of the program left behind. The status of -1 stands until launch returns, and
// gameMade stays false if launch gives up before it makes the game.
struct Launch {
    int status = -1;
    bool gameMade = false;
    LaunchContext context;
};

Launch run(std::vector<std::string> args) {
    // A program's first argument is its own name. It goes in before the pointers below are taken,
    // since an insertion may move the strings; they then point into args, which lives until launch
    // has returned.
    args.insert(args.begin(), "zorvath");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    Launch out;
    out.status = launch(static_cast<int>(argv.size()), argv.data(), "test",
                        [&out](Engine& engine, const LaunchContext& ctx) -> std::shared_ptr<void> {
                            out.gameMade = true;
                            // Copied out, so that the tests can read it after launch has returned.
                            out.context = ctx;
                            // A game that asks to leave on the first key, with the status it was given.
                            engine.addKeyListener([&engine](const KeyEvent& k) {
                                engine.requestExit(k.keyName == "y" ? 0 : 3);
                                return true;
                            });
                            // This game has no state to keep alive: its listener is held by the
                            // engine.
                            return nullptr;
                        });
    return out;
}

TEST(Launcher, CommandLineExitStatuses) {
    EXPECT_EQ(run({"--help"}).status, 0);
    EXPECT_EQ(run({"--version"}).status, 0);
    EXPECT_EQ(run({"--frobnicate"}).status, 2);
    // The command line itself is in order here, so the status is 1 and not 2.
    Launch noAssets = run({"--headless", "--script", "-", "--assets-dir", "/nonexistent/assets"});
    EXPECT_EQ(noAssets.status, 1);
    EXPECT_FALSE(noAssets.gameMade);
}

TEST(Launcher, HeadlessScriptRunsTheGameAndPassesItsExitStatus) {
    TempDir dir;
    // The key n makes the game ask to leave with 3, which must come through as the status of the
    // whole program.
    writeFile(dir / "quit.txt", "wait 100\nkey n\nwait 100\n");
    writeFile(dir / "bad.txt", "wait 100\nfly away\n");
    const std::string data = (dir / "data").string();
    Launch quit = run({"--headless", "--script", (dir / "quit.txt").string(), "--data-dir", data, "--assets-dir",
                       dir.path().string()});
    EXPECT_TRUE(quit.gameMade);
    EXPECT_EQ(quit.status, 3);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "data" / "Documents"));

    Launch bad = run({"--headless", "--script", (dir / "bad.txt").string(), "--data-dir", data, "--assets-dir",
                      dir.path().string()});
    // The first line of this script is valid, yet the game isn't made: the whole script is read
    // before anything runs.
    EXPECT_EQ(bad.status, 2);
    EXPECT_FALSE(bad.gameMade);
}

TEST(Launcher, ADamagedStoreReachesTheGameAsAProblemToTell) {
    TempDir dir;
    std::filesystem::create_directories(dir / "data");
    // An SQLite file begins with a fixed header, so a file of nothing but x can't be opened as a
    // database.
    writeFile(dir / "data" / "zorvath.sqlite3", std::string(4096, 'x'));
    writeFile(dir / "s.txt", "wait 10\n");
    Launch l = run({"--headless", "--script", (dir / "s.txt").string(), "--data-dir", (dir / "data").string(),
                    "--assets-dir", dir.path().string()});
    // Damage to the store doesn't stop the run. The game still starts and gets the problem as text
    // in its context.
    EXPECT_EQ(l.status, 0);
    ASSERT_TRUE(l.gameMade);
    EXPECT_NE(l.context.storeProblem, "");
    EXPECT_NE(l.context.storeProblem.find("moved"), std::string::npos) << l.context.storeProblem;
}

TEST(Launcher, TheConfigurationFileUnderXdgConfigHomeReachesTheGame) {
    TempDir dir;
    std::filesystem::create_directories(dir / "conf" / "zorvath");
    // The second line has no equals sign. It must be reported with its line number, without losing
    // the entry above it.
    writeFile(dir / "conf" / "zorvath" / "zorvath.conf", "gamePage = https://example.com/zorvath\nnonsense\n");
    writeFile(dir / "s.txt", "wait 10\n");
    const char* before = std::getenv("XDG_CONFIG_HOME");
    // Copied at once, because setenv may overwrite or free the text that getenv points to.
    const std::string saved = before ? before : "";
    setenv("XDG_CONFIG_HOME", (dir / "conf").c_str(), 1);
    Launch l = run({"--headless", "--script", (dir / "s.txt").string(), "--data-dir", (dir / "data").string(),
                    "--assets-dir", dir.path().string()});
    // The variable is put back before the first ASSERT, which would leave the test early and let
    // later tests see the changed value. One that was not set is removed again, not set to an
    // empty text.
    if (before) {
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
    ASSERT_TRUE(l.gameMade);
    ASSERT_EQ(l.context.config.entries.size(), 1u);
    EXPECT_EQ(l.context.config.entries[0].key, "gamePage");
    EXPECT_EQ(l.context.config.entries[0].value, "https://example.com/zorvath");
    ASSERT_EQ(l.context.config.problems.size(), 1u);
    EXPECT_NE(l.context.config.problems[0].find("line 2"), std::string::npos);
}

// On Linux a folder can be opened like a file and fails only when it is read, so the launcher has
// to notice a failed read as well.
TEST(Launcher, AScriptThatIsAFolderIsABadCommandLine) {
    TempDir dir;
    Launch l = run({"--headless", "--script", dir.path().string(), "--data-dir", (dir / "data").string(),
                    "--assets-dir", dir.path().string()});
    EXPECT_EQ(l.status, 2);
    EXPECT_FALSE(l.gameMade);
}

// Numbers that would overflow the frame count, and waits beyond a day, stop the run before the game starts.
TEST(Launcher, AScriptWithANumberOutOfRangeIsABadCommandLine) {
    TempDir dir;
    for (const char* line : {"wait 2e20", "frames 1e19", "wait 86400001", "key nosuchkey", "alert 0"}) {
        // The bad line stands second, after a valid one, so that the launcher can't pass by
        // checking the first line alone.
        writeFile(dir / "s.txt", std::string("wait 10\n") + line + "\n");
        Launch l = run({"--headless", "--script", (dir / "s.txt").string(), "--data-dir", (dir / "data").string(),
                        "--assets-dir", dir.path().string()});
        EXPECT_EQ(l.status, 2) << line;
        EXPECT_FALSE(l.gameMade) << line;
    }
}

TEST(Launcher, ASecondGameSaysThatTheGameIsRunningAndLeavesTheStoreAlone) {
    TempDir dir;
    std::filesystem::create_directories(dir / "data");
    {
        Box box = BoxStore::open(dir / "data" / "zorvath.sqlite3").store.openBox("settings");
        box.store("level1", 120.0);
        ASSERT_TRUE(box.save());
    }
    // Taken once the block above has closed the store, so that these are the bytes at rest.
    const std::string bytes = testing::readFile(dir / "data" / "zorvath.sqlite3");
    writeFile(dir / "s.txt", "key y\n");
    const auto second = [&] {
        return run({"--headless", "--script", (dir / "s.txt").string(), "--data-dir", (dir / "data").string(),
                    "--assets-dir", dir.path().string()});
    };
    {
        // The test holds the lock itself, in place of a first game, and lets it go at the end of
        // this block.
        const InstanceLock running(dir / "data" / "zorvath.lock");
        Launch l = second();
        ASSERT_TRUE(l.gameMade);
        EXPECT_EQ(l.status, 0);
        EXPECT_NE(l.context.storeProblem.find("Zorvath is already running"), std::string::npos)
            << l.context.storeProblem;
        EXPECT_NE(l.context.storeProblem.find("Progress cannot be saved"), std::string::npos);
    }
    // Compared before the next start, which gets the lock and may write to the store.
    EXPECT_EQ(testing::readFile(dir / "data" / "zorvath.sqlite3"), bytes);
    // Once the first game has ended, the next one takes the store.
    EXPECT_EQ(second().context.storeProblem, "");
}

}  // namespace
}  // namespace zorvath::engine
