#pragma once

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>

namespace zorvath::testing {

// From now on every value written to the store file fails the way a full disk fails a write, for any
// connection: a second program's trigger, so the game's own save path meets the refusal.
inline void RefuseStoreWrites(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const char* sql =
        "CREATE TRIGGER refuse_writes BEFORE INSERT ON box_values "
        "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;";
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

}  // namespace zorvath::testing
