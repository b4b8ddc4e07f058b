/*
 * Tries the box store on real SQLite files: what a save writes, what a crash leaves behind, and
 * what opening does with a file it cannot use. A box holds its entries in memory; a save writes
 * them to the store, and a later opening of the box reads them back. Opening hands back a working
 * store even when something is wrong, together with a problem text and, if the old file was set
 * aside, its new path. Unreadable contents are moved aside, while a lock, a full disk or a missing
 * permission leaves the file where it is and the store runs in memory.
 */
#include "engine/store/BoxStore.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cmath>
#include <numbers>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "tests/support/FullDisk.h"
#include "tests/support/TempDir.h"

namespace zorvath::engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;
using zorvath::testing::readFile;
using zorvath::testing::TempDir;
using zorvath::testing::writeFile;

class BoxStoreTest : public ::testing::Test {
protected:
    // Uses EXPECT because a fatal gtest assertion can only stand in a function that returns
    // nothing. Calling it again opens the same file again.
    BoxStore openStore() {
        BoxStore::Opened opened = BoxStore::open(file());
        EXPECT_EQ(opened.problem, "");
        // The store is a member of a local, which a plain return would copy, so it is moved
        // explicitly.
        return std::move(opened.store);
    }
    // The fixture does not make the data folder; the first opening does.
    std::filesystem::path file() const { return dir / "data" / "zorvath.sqlite3"; }

    TempDir dir;
};

TEST_F(BoxStoreTest, ValuesSurviveCloseAndReopenExactly) {
    // The numbers include the smallest and the largest double, and 0.1 + 0.2, which differs from
    // 0.3 in its last bits. The text with a zero byte needs its length of 3 given, or the string
    // would end after the first letter.
    const std::vector<std::pair<std::string, BoxValue>> values = {
        {"tenth", 0.1},
        {"sum", 0.1 + 0.2},
        {"pi", std::numbers::pi},
        {"tiny", 4.9406564584124654e-324},
        {"huge", 1.7976931348623157e308},
        {"negative", -1000.0},
        {"whole", 105.0},
        {"empty", std::string()},
        {"quotes", std::string("say \"hi\" and 'bye'")},
        {"newlines", std::string("232.5,412.5$1:1:0:0:165^:#\nsecond line\r\n")},
        {"unicode", std::string("Zoë ✓ 城 🏰")},
        {"nul", std::string("a\0b", 3)},
        {"key with spaces and \"quotes\"", std::string("x")},
    };
    {
        // Store and box both end with this block, so the values below can only come from the file.
        BoxStore store = openStore();
        Box box = store.openBox("settings");
        for (const auto& [key, value] : values) box.store(key, value);
        ASSERT_TRUE(box.save());
    }
    BoxStore reopened = openStore();
    const Box box = reopened.openBox("settings");
    EXPECT_EQ(box.entries().size(), values.size());
    for (const auto& [key, value] : values) {
        SCOPED_TRACE(key);
        const std::optional<BoxValue> read = box.retrieve(key);
        ASSERT_TRUE(read.has_value());
        // The index tells number from text, so 105.0 must not come back as a string.
        EXPECT_EQ(read->index(), value.index());
        EXPECT_EQ(*read, value);  // bit-exact for numbers
    }
    EXPECT_EQ(box.retrieve("never stored"), std::nullopt);
}

TEST_F(BoxStoreTest, OnlySavedChangesReachTheDeviceAndASaveReplacesTheBox) {
    BoxStore store = openStore();
    Box box = store.openBox("level1");
    box.store("track", std::string("old"));
    box.store("material:wood", 4.0);
    ASSERT_TRUE(box.save());
    box.store("track", std::string("unsaved"));
    // Opening the box again reads the saved state; the unsaved change lives only in the first box
    // object.
    EXPECT_EQ(store.openBox("level1").retrieve("track"), BoxValue(std::string("old")));

    // Rewriting a record: delete, open again, store the new keys only.
    ASSERT_TRUE(store.deleteBox("level1"));
    Box fresh = store.openBox("level1");
    EXPECT_TRUE(fresh.entries().empty());
    fresh.store("track", 7.0);
    ASSERT_TRUE(fresh.save());

    // The store is a temporary that ends with this statement, yet the box can still be read
    // afterwards.
    const Box read = openStore().openBox("level1");
    EXPECT_EQ(read.retrieve("track"), BoxValue(7.0));
    EXPECT_EQ(read.retrieve("material:wood"), std::nullopt);
}

TEST_F(BoxStoreTest, DeletedBoxOpensEmptyAndOtherBoxesStay) {
    {
        BoxStore store = openStore();
        for (const char* name : {"level1", "temp_level1", "settings"}) {
            Box box = store.openBox(name);
            box.store("name", std::string(name));
            ASSERT_TRUE(box.save());
        }
        ASSERT_TRUE(store.deleteBox("temp_level1"));
        EXPECT_TRUE(store.openBox("temp_level1").entries().empty());
        // Deleting a box that does not exist counts as success.
        EXPECT_TRUE(store.deleteBox("never written"));
    }
    BoxStore store = openStore();
    EXPECT_TRUE(store.openBox("temp_level1").entries().empty());
    EXPECT_EQ(store.openBox("level1").retrieve("name"), BoxValue(std::string("level1")));
    EXPECT_THAT(store.boxNames(), ElementsAre("level1", "settings"));
}

TEST_F(BoxStoreTest, JsonListsEverySavedBoxWithItsValues) {
    BoxStore store = openStore();
    Box settings = store.openBox("settings");
    settings.store("version", 1.0);
    settings.store("level1", -1000.0);
    ASSERT_TRUE(settings.save());
    Box level = store.openBox("level1");
    level.store("blocks", std::string("@"));
    level.store("undoids", std::string());
    ASSERT_TRUE(level.save());
    // A box saved without entries is still a saved box and is listed as an empty object, unlike
    // the next one, which is only opened.
    Box emptySaved = store.openBox("temp_level1");
    ASSERT_TRUE(emptySaved.save());
    store.openBox("opened but never saved");

    EXPECT_EQ(store.toJson(), nlohmann::json::parse(R"({
        "level1": {"blocks": "@", "undoids": ""},
        "settings": {"level1": -1000.0, "version": 1.0},
        "temp_level1": {}
    })"));
}

TEST(BoxStoreIfHigher, StoresOnlyOverAbsentLowerOrNonNumericValues) {
    struct Case {
        const char* name;
        std::optional<BoxValue> before;
        double offered;
        bool stores;
    };
    // Only a strictly higher number replaces a number, so an equal one is refused. Text is not
    // read as a number: "-1000" gives way even to -2000.
    const Case cases[] = {
        {"absent", std::nullopt, 120, true},
        {"lower", -1000.0, 120, true},
        {"equal", 120.0, 120, false},
        {"higher", 120.0, 90, false},
        {"text", std::string("-1000"), -2000, true},
    };
    TempDir dir;
    BoxStore store = BoxStore::open(dir / "s.db").store;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This box is never saved, so each case begins with an empty one although they share the
        // same names.
        Box box = store.openBox("settings");
        if (c.before) box.store("level2", *c.before);
        EXPECT_EQ(box.storeIfHigher("level2", c.offered), c.stores);
        EXPECT_EQ(box.retrieve("level2"), c.stores ? BoxValue(c.offered) : c.before);
    }
}

// A save interrupted after `rows` rows by `die` in a child process must leave the box as it was saved before.
void crashInTheMiddleOfASave(const std::filesystem::path& file, void (*die)()) {
    constexpr int kRows = 3000;  // well over SQLite's page cache, so pages reach the file before the crash
    // Makes each value a little over 900 bytes, about 2.7 MB for all the rows.
    const std::string padding(900, 'x');
    {
        // The box ends before the fork below, because an open SQLite connection must not be
        // carried into a child process.
        Box box = BoxStore::open(file).store.openBox("level1");
        for (int i = 0; i < kRows; ++i) box.store("key" + std::to_string(i), "old" + std::to_string(i) + padding);
        ASSERT_TRUE(box.save());
    }
    const std::string before = readFile(file);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        BoxStore store = BoxStore::open(file).store;
        int rows = 0;
        store.setWriteStepHook([&](WriteStep step) {
            // Ends the process at row 1500 of 3000, inside the transaction. The function passed in
            // must not return, or the save would run to its end.
            if (step == WriteStep::Row && ++rows == kRows / 2) die();
        });
        Box box = store.openBox("level1");
        for (int i = 0; i < kRows; ++i) box.store("key" + std::to_string(i), "new" + std::to_string(i) + padding);
        // A key the old box does not have: if the new state got through, the count checked below
        // would be 3001.
        box.store("extra", 1.0);
        box.save();
        // Leaves at once, so that the child does not go on running the parent's tests or delete
        // its temporary folder.
        _exit(3);  // the hook did not fire
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Status 3 alone means that the hook never ended the child; both an exit with 0 and a death by
    // signal pass here.
    ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << "the save was never interrupted";
    // The interrupted transaction left its journal behind and had already changed the file itself.
    EXPECT_TRUE(std::filesystem::exists(file.string() + "-journal"));
    EXPECT_NE(readFile(file), before);

    // Nothing is repaired by hand: SQLite finds the journal left behind and rolls the half-written
    // save back, so no problem is reported.
    BoxStore::Opened reopened = BoxStore::open(file);
    EXPECT_EQ(reopened.problem, "");
    const Box box = reopened.store.openBox("level1");
    ASSERT_EQ(box.entries().size(), static_cast<std::size_t>(kRows));
    for (int i = 0; i < kRows; ++i) {
        ASSERT_EQ(box.retrieve("key" + std::to_string(i)), BoxValue("old" + std::to_string(i) + padding)) << i;
    }
}

TEST(BoxStoreCrash, ExitDuringSaveLeavesThePreviousBoxWhole) {
    TempDir dir;
    // Unlike a normal exit, _exit runs no destructors or exit handlers, so SQLite gets no chance
    // to undo the transaction itself.
    crashInTheMiddleOfASave(dir / "zorvath.sqlite3", [] { _exit(0); });
}

TEST(BoxStoreCrash, KillDuringSaveLeavesThePreviousBoxWhole) {
    TempDir dir;
    // SIGKILL cannot be caught, so no code of the process runs after it.
    crashInTheMiddleOfASave(dir / "zorvath.sqlite3", [] { raise(SIGKILL); });
}

// The name becomes part of the test's name. The damage is a plain function pointer, so its lambdas
// cannot capture anything; it gets the bytes of a healthy file and returns those to write instead.
struct DamagedFile {
    const char* name;
    std::string (*damage)(const std::string& healthyDatabase);
};

class BoxStoreDamagedFile : public ::testing::TestWithParam<DamagedFile> {};

TEST_P(BoxStoreDamagedFile, IsMovedAsideByteForByteAndAFreshStoreWorks) {
    TempDir dir;
    const std::filesystem::path file = dir / "zorvath.sqlite3";
    {
        BoxStore store = BoxStore::open(file).store;
        // 40 boxes of 50 values of 60 letters hold 120000 bytes of text, enough for the file to be
        // cut in half or to lose bytes well past its start.
        for (int b = 0; b < 40; ++b) {
            Box box = store.openBox("level" + std::to_string(b));
            for (int i = 0; i < 50; ++i) box.store("k" + std::to_string(i), std::string(60, 'a' + b % 26));
            ASSERT_TRUE(box.save());
        }
    }
    const std::string damaged = GetParam().damage(readFile(file));
    writeFile(file, damaged);

    std::vector<std::string> log;
    BoxStore::Opened opened = BoxStore::open(file, [&](const std::string& line) { log.push_back(line); });

    ASSERT_TRUE(opened.movedTo.has_value());
    // The file stays in its folder and only gets a new name, and both the problem text and the
    // single log line say where it is.
    EXPECT_EQ(opened.movedTo->parent_path(), file.parent_path());
    EXPECT_THAT(opened.movedTo->filename().string(), StartsWith("zorvath.sqlite3.corrupt-"));
    EXPECT_EQ(readFile(*opened.movedTo), damaged);
    EXPECT_THAT(opened.problem, HasSubstr(opened.movedTo->string()));
    EXPECT_THAT(log, ElementsAre(HasSubstr(opened.movedTo->string())));

    EXPECT_TRUE(opened.store.boxNames().empty());
    Box box = opened.store.openBox("settings");
    box.store("version", 1.0);
    ASSERT_TRUE(box.save());
    // The damage is told only by the opening that found it; the next one meets a healthy store.
    BoxStore::Opened again = BoxStore::open(file);
    EXPECT_EQ(again.problem, "");
    EXPECT_EQ(again.store.openBox("settings").retrieve("version"), BoxValue(1.0));
}

// The three cases fail in different ways: no SQLite header at all, a good header on a file that
// ends too early, and a file of the right length with a hole inside.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoxStoreDamagedFile,
    ::testing::Values(
        DamagedFile{"Garbage", [](const std::string&) { return std::string(5000, '\x5a') + "not a database"; }},
        DamagedFile{"Truncated", [](const std::string& db) { return db.substr(0, db.size() / 2); }},
        DamagedFile{"ZeroedPages",
                    [](const std::string& db) {
                        std::string out = db;
                        // Clears bytes 4096 to 12287. The header at the start of the file stays
                        // intact, so looking at it alone would not find the damage.
                        std::fill(out.begin() + 4096, out.begin() + 3 * 4096, '\0');
                        return out;
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoxStoreOpen, AnotherProgramsDatabaseIsMovedAside) {
    TempDir dir;
    const std::filesystem::path file = dir / "zorvath.sqlite3";
    // A healthy SQLite file whose box_values table has some other shape.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE box_values(x); INSERT INTO box_values VALUES (1);", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    // Closed first, so that the store meets a file of the wrong shape and not one in use.
    sqlite3_close(db);

    BoxStore::Opened opened = BoxStore::open(file);
    // SQLite itself has no complaint about this file; the foreign table layout alone is enough to
    // have it moved aside.
    EXPECT_TRUE(opened.movedTo.has_value());
    Box box = opened.store.openBox("settings");
    box.store("version", 1.0);
    EXPECT_TRUE(box.save());
}

TEST(BoxStoreOpen, CreatesMissingFoldersAndFallsBackToMemoryWhenItCannot) {
    TempDir dir;
    BoxStore::Opened nested = BoxStore::open(dir / "a" / "b" / "zorvath.sqlite3");
    EXPECT_EQ(nested.problem, "");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a" / "b"));

    // A plain file stands where a folder is needed, so the folder cannot be made whatever rights
    // the user has.
    writeFile(dir / "plain file", "x");
    BoxStore::Opened blocked = BoxStore::open(dir / "plain file" / "zorvath.sqlite3");
    EXPECT_THAT(blocked.problem, HasSubstr("cannot be saved"));
    EXPECT_FALSE(blocked.movedTo.has_value());
    EXPECT_EQ(readFile(dir / "plain file"), "x");
    Box box = blocked.store.openBox("settings");
    box.store("version", 1.0);
    // In memory a save still succeeds and the same store reads it back, so callers need no special
    // case.
    ASSERT_TRUE(box.save());
    EXPECT_EQ(blocked.store.openBox("settings").retrieve("version"), BoxValue(1.0));
}

TEST(BoxStoreTransaction, EveryWriteInsideLandsTogetherOrNotAtAll) {
    TempDir dir;
    const std::filesystem::path file = dir / "zorvath.sqlite3";
    BoxStore store = BoxStore::open(file).store;
    for (const char* name : {"level1", "temp_level1"}) {
        Box box = store.openBox(name);
        box.store("track", std::string("old"));
        ASSERT_TRUE(box.save());
    }
    const nlohmann::json before = store.toJson();
    // Deletes and saves of two boxes, and a nested transaction, undone by a failure at the end.
    const auto rewrite = [&](bool failAtTheEnd) {
        // The function's answer decides: true keeps all its writes, false undoes them, and the
        // same value is handed back to the caller.
        return store.transaction([&] {
            store.deleteBox("level1");
            Box level = store.openBox("level1");
            // Inside the transaction the delete is already visible, before anything is committed.
            EXPECT_TRUE(level.entries().empty());
            level.store("track", std::string("new"));
            level.save();
            // The inner transaction ends with success, but its writes still depend on the outer
            // one and go when that fails.
            store.transaction([&] {
                Box temp = store.openBox("temp_level1");
                temp.store("track", std::string("new"));
                return temp.save();
            });
            return !failAtTheEnd;
        });
    };
    EXPECT_FALSE(rewrite(true));
    // Read through a second opening of the file, so the check sees what was really written and not
    // the state of the first store.
    EXPECT_EQ(BoxStore::open(file).store.toJson(), before);
    EXPECT_TRUE(rewrite(false));
    EXPECT_EQ(BoxStore::open(file).store.toJson(), nlohmann::json::parse(R"({
        "level1": {"track": "new"}, "temp_level1": {"track": "new"}})"));
}

TEST(BoxStoreValues, NotANumberIsNoValue) {
    TempDir dir;
    const std::filesystem::path file = dir / "zorvath.sqlite3";
    BoxStore store = BoxStore::open(file).store;
    Box box = store.openBox("settings");
    box.store("level1", 5.0);
    // Storing a NaN takes the earlier 5.0 away instead of leaving it in place.
    box.store("level1", std::nan(""));
    EXPECT_EQ(box.retrieve("level1"), std::nullopt);
    // The key has no value now, so any real number would be stored; a NaN is refused even here.
    EXPECT_FALSE(box.storeIfHigher("level1", std::nan("")));
    box.store("level2", -1000.0);
    ASSERT_TRUE(box.save());

    // SQLite keeps a NaN as NULL: such a row is no value, and store-if-higher writes over it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE box_values SET value = NULL WHERE key = 'level2'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    Box read = BoxStore::open(file).store.openBox("settings");
    EXPECT_EQ(read.retrieve("level2"), std::nullopt);
    // The offer equals the number that was saved before. It would be refused if that were still
    // there, so this shows that the NULL row counts as absent.
    EXPECT_TRUE(read.storeIfHigher("level2", -1000));
    EXPECT_EQ(read.retrieve("level2"), BoxValue(-1000.0));
}

TEST(BoxStoreFailures, EachKindIsToldOnceUntilASaveSucceedsAndTheLogSaysWhy) {
    TempDir dir;
    // Declared before the store, so it is destroyed after it. While full is set, writes fail as on
    // a disk without space.
    testing::FullDisk disk;
    std::vector<std::string> log;
    BoxStore store = BoxStore::open(dir / "zorvath.sqlite3", [&](const std::string& l) { log.push_back(l); }).store;
    std::vector<StoreError> told;
    store.setFailureListener([&](const StoreError& e) { told.push_back(e); });
    Box box = store.openBox("settings");
    box.store("version", 1.0);

    disk.full = true;
    EXPECT_FALSE(box.save());
    // The same kind of failure again, this time through a transaction: it is logged a second time
    // but not told a second time.
    EXPECT_FALSE(store.transaction([&] { return box.save(); }));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].kind, StoreError::Kind::DiskFull);
    EXPECT_EQ(told[0].reason, "the disk is full");
    ASSERT_EQ(log.size(), 2u);
    EXPECT_THAT(log[0], HasSubstr("database or disk is full"));
    // "not an error" is SQLite's text for success. It would appear if the message were fetched
    // only after a later call had replaced the failure.
    EXPECT_THAT(log[0], Not(HasSubstr("not an error")));

    disk.full = false;
    // A successful save ends the silence, so the next full disk is told again and the count goes
    // to two.
    EXPECT_TRUE(box.save());
    disk.full = true;
    EXPECT_FALSE(box.save());
    EXPECT_EQ(told.size(), 2u);
    disk.full = false;
    EXPECT_EQ(BoxStore::open(dir / "zorvath.sqlite3").store.openBox("settings").retrieve("version"), BoxValue(1.0));
}

// Only the files in `dir`, by name.
std::vector<std::string> filesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
    // The order in which a folder is listed is unspecified, so the names are sorted for
    // comparison. A leftover journal or a copy moved aside would show up among them.
    std::sort(names.begin(), names.end());
    return names;
}

// A store that cannot be used only for now is left as it is: nothing moved aside, the player told why, and the
// game goes on in memory.
void expectLeftAloneAndToldThat(const BoxStore::Opened& opened, const std::string& why) {
    EXPECT_THAT(opened.problem, HasSubstr(why));
    EXPECT_THAT(opened.problem, HasSubstr("Progress cannot be saved"));
    EXPECT_FALSE(opened.movedTo.has_value());
    // Copied because the result is passed as const, while opening a box needs a store that can
    // change.
    BoxStore store = opened.store;
    Box box = store.openBox("settings");
    box.store("version", 1.0);
    EXPECT_TRUE(box.save());
}

TEST(BoxStoreOpen, AStoreInUseByAnotherProgramIsLeftWhereItIs) {
    TempDir dir;
    const std::filesystem::path file = dir / "zorvath.sqlite3";
    {
        Box box = BoxStore::open(file).store.openBox("settings");
        box.store("level1", 120.0);
        ASSERT_TRUE(box.save());
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // An exclusive transaction keeps other connections from reading as well, so the store cannot
    // even look at the contents.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const std::string bytes = readFile(file);

    expectLeftAloneAndToldThat(BoxStore::open(file), "another program is using the saved game");
    EXPECT_EQ(readFile(file), bytes);
    EXPECT_THAT(filesIn(dir.path()), ElementsAre("zorvath.sqlite3"));

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Once the lock is gone the same file opens with its old value, as nothing was replaced in the
    // meantime.
    EXPECT_EQ(BoxStore::open(file).store.openBox("settings").retrieve("level1"), BoxValue(120.0));
}

TEST(BoxStoreOpen, AFullDiskMakesNoFileAndMovesNothingAside) {
    TempDir dir;
    testing::FullDisk disk;
    // Set before the very first opening, so the failure comes while the database is being created.
    // The folder must be empty afterwards, without even an empty file.
    disk.full = true;
    expectLeftAloneAndToldThat(BoxStore::open(dir / "zorvath.sqlite3"), "the disk is full");
    EXPECT_THAT(filesIn(dir.path()), ElementsAre());
}

TEST(BoxStoreOpen, APathTooLongIsToldAndNothingIsMade) {
    TempDir dir;
    std::filesystem::path deep = dir.path();
    // Six names of 100 letters give a path of over 600 characters. Each name is short enough for
    // the file system, so the folders can be made and only the store finds the whole path too
    // long.
    for (int i = 0; i < 6; ++i) deep /= std::string(100, 'a' + i);
    std::filesystem::create_directories(deep);
    expectLeftAloneAndToldThat(BoxStore::open(deep / "zorvath.sqlite3"), "too long");
    EXPECT_THAT(filesIn(deep), ElementsAre());
}

// Runs `check` in a child process as a user without a superuser's rights, where permissions hold; what it
// returns is the failure, empty when all went well.
std::string asPlainUser(const std::function<std::string()>& check) {
    // The pipe brings the failure text back, because a gtest failure recorded in the child would
    // never reach the parent.
    int out[2];
    if (pipe(out) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        // A superuser passes permission checks, so those rights are given up first. The group goes
        // before the user, since without the user's rights it could no longer be changed.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(1);
        const std::string failure = check();
        if (!failure.empty() && write(out[1], failure.data(), failure.size()) < 0) _exit(2);
        // Skips the destructors of the copied test, which would delete the temporary folder under
        // the parent.
        _exit(0);
    }
    // The parent has to close its own writing end, or the loop below would never see the end of
    // the data and would hang.
    close(out[1]);
    std::string failure;
    char chunk[256];
    // Reads to the end before waiting for the child, which could otherwise block on a full pipe
    // while the parent waits for it.
    for (ssize_t n; (n = read(out[0], chunk, sizeof chunk)) > 0;) failure.append(chunk, std::size_t(n));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Added even when no text arrived, so a child that crashed cannot pass for a success.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failure += " (the child did not finish)";
    return failure;
}

TEST(BoxStoreOpen, AFileOrFolderWithoutPermissionIsLeftWhereItIsAndToldPlainly) {
    TempDir dir;
    // The child may run as another user, who must be able to make folders in here.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
    const std::string failure = asPlainUser([&]() -> std::string {
        namespace fs = std::filesystem;
        const fs::path unreadable = dir / "unreadable", readOnly = dir / "read-only";
        for (const fs::path& folder : {unreadable, readOnly}) {
            fs::create_directories(folder);
            Box box = BoxStore::open(folder / "zorvath.sqlite3").store.openBox("settings");
            box.store("level1", 120.0);
            if (!box.save()) return "the first save failed";
        }
        fs::permissions(unreadable / "zorvath.sqlite3", fs::perms::none);
        BoxStore::Opened opened = BoxStore::open(unreadable / "zorvath.sqlite3");
        if (opened.problem.find("not allowed") == std::string::npos) return "unreadable: " + opened.problem;
        // The folder itself is still writable, so a rename would work; the file stays only because
        // the store leaves it alone.
        if (opened.movedTo || filesIn(unreadable) != std::vector<std::string>{"zorvath.sqlite3"}) {
            return "the unreadable store was moved";
        }

        // A folder that cannot be written: what was saved still reads, a new save is refused and told.
        fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
        opened = BoxStore::open(readOnly / "zorvath.sqlite3");
        // Reading works, so opening reports no problem; the trouble shows only at the first save.
        if (!opened.problem.empty()) return "read-only: " + opened.problem;
        std::vector<StoreError> told;
        opened.store.setFailureListener([&](const StoreError& e) { told.push_back(e); });
        Box box = opened.store.openBox("settings");
        if (box.retrieve("level1") != BoxValue(120.0)) return "read-only: the progress does not read";
        // The file keeps its own permissions, but SQLite needs to create its journal beside it,
        // and the folder no longer allows that.
        box.store("level2", 5.0);
        if (box.save() || told.size() != 1 || told[0].kind != StoreError::Kind::NotWritable) {
            return "read-only: the refused save was not told";
        }
        // Here the store's folder would first have to be made inside the read-only one, so the
        // opening itself reports the problem.
        if (BoxStore::open(dir / "read-only" / "new" / "zorvath.sqlite3").problem.find("cannot be used") ==
            std::string::npos) {
            return "read-only: a store in a folder that cannot be made was not told";
        }
        return {};
    });
    // Compared with the empty string so that a failing run prints the child's reason.
    EXPECT_EQ(failure, "");
}

}  // namespace
}  // namespace zorvath::engine
