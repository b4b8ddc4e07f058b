/*
 * Keeps named boxes of key/value pairs in a SQLite file and falls back to a store in memory when
 * that file cannot be used. BoxStore::open inspects an existing file before opening it for
 * writing, moves a damaged one aside, and puts what went wrong into the Opened it returns. A box
 * is read whole into a map, changed there, and reaches the database when it is saved, which
 * replaces its rows in one transaction. The connection, the transaction depth and the first
 * failure live in StoreDatabase, which the store hands to each box it opens, so saves of several
 * boxes can join one transaction. SQLite's error state lasts only until the next call on the
 * connection, so failures are described at once.
 */
#include "engine/store/BoxStore.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <set>
#include <system_error>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

namespace zorvath::engine {

namespace fs = std::filesystem;

namespace {

// Run at each open and again after a copy, so it must do nothing when the tables exist. The value
// column has no declared type, so SQLite keeps a number as a number and text as text.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS boxes(name TEXT PRIMARY KEY NOT NULL);"
    "CREATE TABLE IF NOT EXISTS box_values(box TEXT NOT NULL, key TEXT NOT NULL, value,"
    " PRIMARY KEY(box, key));";

// Files SQLite may keep beside the database; they belong to it and move with it.
constexpr const char* kCompanionSuffixes[] = {"-journal", "-wal", "-shm"};

// Owns one prepared statement. A failed prepare leaves it null: callers test ok(), or use run(),
// which does, and read the reason from the connection. It must be destroyed before its connection
// is closed, since sqlite3_close refuses while statements are open.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }
    void bindText(int index, const std::string& text) {
        // The length is passed, so text with zero bytes inside survives, and SQLITE_TRANSIENT
        // makes SQLite copy the bytes, so the string need not outlive the call.
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void bindValue(int index, const BoxValue& value) {
        if (const double* number = std::get_if<double>(&value)) {
            sqlite3_bind_double(stmt_, index, *number);
        } else {
            bindText(index, std::get<std::string>(value));
        }
    }
    // True on SQLITE_ROW.
    bool step() { return sqlite3_step(stmt_) == SQLITE_ROW; }
    // True when the statement ran to completion.
    bool run() { return ok() && sqlite3_step(stmt_) == SQLITE_DONE; }
    std::string text(int column) const {
        // The pointer is fetched before the byte count, the order SQLite asks for. A null pointer,
        // which a NULL or an empty blob gives, becomes an empty string.
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
        return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                     : std::string();
    }
    // SQLite keeps NaN as NULL: no value.
    std::optional<BoxValue> value(int column) const {
        switch (sqlite3_column_type(stmt_, column)) {
            case SQLITE_INTEGER:
            // Integers are widened to double, the one numeric form a value takes here.
            case SQLITE_FLOAT: return sqlite3_column_double(stmt_, column);
            case SQLITE_NULL: return std::nullopt;
            default: return text(column);
        }
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

std::string utcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    // Gives for example 20300131T093005Z. It has no colons, so it suits a file name, but two calls
    // within a second give the same text, which asideName has to settle.
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

fs::path asideName(const fs::path& file) {
    const std::string base = file.string() + ".corrupt-" + utcStamp();
    fs::path candidate = base;
    // The first choice has no number, the next ends in -2, then -3. A name whose journal exists is
    // passed over too, or SQLite could take that old journal for the moved file's own.
    for (int n = 2; fs::exists(candidate) || fs::exists(candidate.string() + "-journal"); ++n) {
        candidate = base + "-" + std::to_string(n);
    }
    return candidate;
}

// Moves `file` and SQLite's files beside it out of the way; nothing when the file itself stays.
std::optional<fs::path> moveAside(const fs::path& file, std::error_code& ec) {
    const fs::path aside = asideName(file);
    // The database goes first: if it cannot move, its companions stay with it and the caller gets
    // the reason in ec.
    fs::rename(file, aside, ec);
    if (ec) return std::nullopt;
    for (const char* suffix : kCompanionSuffixes) {
        // Errors here are kept out of ec, because the database itself has already moved and the
        // caller must still learn its new name.
        std::error_code ignored;
        if (fs::exists(file.string() + suffix, ignored)) {
            fs::rename(file.string() + suffix, aside.string() + suffix, ignored);
        }
    }
    return aside;
}

// What went wrong with the last call on `db`, in the player's words and in the store's own.
StoreError describe(sqlite3* db) {
    // SQLite leaves the handle null only when it could not allocate one, so there is no connection
    // to ask.
    if (db == nullptr) return {StoreError::Kind::Failed, "the computer is out of memory", "out of memory"};
    // The low byte is the primary code: the extended SQLITE_IOERR_WRITE, 778, becomes 10,
    // SQLITE_IOERR.
    const int code = sqlite3_errcode(db) & 0xff;
    // SQLite keeps the system's error only for these; otherwise it may be an old one.
    const int sysErrno = code == SQLITE_CANTOPEN || code == SQLITE_IOERR ? sqlite3_system_errno(db) : 0;
    StoreError error;
    error.detail = sqlite3_errmsg(db);
    if (sysErrno != 0) error.detail += std::string(" (") + std::strerror(sysErrno) + ")";
    using Kind = StoreError::Kind;
    // The order of the tests matters. A full disk can arrive as SQLITE_IOERR with ENOSPC, and a
    // forbidden folder as SQLITE_CANTOPEN with EACCES, so the specific causes come before the
    // general branches for those two codes.
    if (code == SQLITE_FULL || sysErrno == ENOSPC || sysErrno == EDQUOT) {
        error = {Kind::DiskFull, "the disk is full", error.detail};
    } else if (code == SQLITE_BUSY || code == SQLITE_LOCKED) {
        error = {Kind::InUse, "another program is using the saved game", error.detail};
    } else if (sysErrno == ENAMETOOLONG) {
        error = {Kind::NotWritable, "the folder's path is too long", error.detail};
    } else if (code == SQLITE_READONLY || code == SQLITE_PERM || code == SQLITE_AUTH || sysErrno == EACCES ||
               sysErrno == EPERM || sysErrno == EROFS) {
        error = {Kind::NotWritable, "the game is not allowed to write there", error.detail};
    } else if (code == SQLITE_CANTOPEN) {
        error = {Kind::NotWritable, "the saved game cannot be opened", error.detail};
    } else if (code == SQLITE_IOERR) {
        error = {Kind::Failed, "the disk could not be read or written", error.detail};
    } else {
        error = {Kind::Failed, "the saved game could not be written", error.detail};
    }
    return error;
}

// Only a file that is not a database, is corrupt, or is some other program's database is damaged.
bool isDamage(int code) { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB; }

}  // namespace

// Why a file could not be opened as the store.
struct OpenFailure {
    // Decides the file's fate in BoxStore::open: true lets an existing file be moved aside, false
    // leaves it where it is.
    bool damaged = false;
    StoreError error;
};


// A connection that closes itself.
struct Connection {
    sqlite3* db = nullptr;
    // Statements are declared after their Connection in these functions, so they are finalized
    // before this runs. Closing a null handle does nothing.
    ~Connection() { sqlite3_close(db); }
};

// Opens an existing file read-only, so that looking at it cannot change it.
bool openReadOnly(const std::string& file, Connection& connection, OpenFailure& failure) {
    if (sqlite3_open_v2(file.c_str(), &connection.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // A failed open still leaves a handle holding the error, which is read here and closed
        // later by the Connection.
        failure = {isDamage(sqlite3_errcode(connection.db) & 0xff), describe(connection.db)};
        return false;
    }
    // A lock held by another program is waited for up to two seconds before a call gives
    // SQLITE_BUSY.
    sqlite3_busy_timeout(connection.db, 2000);
    return true;
}

// Whether an existing file is a healthy store, or a database with nothing in it yet, found without writing a
// byte: some other program's database must leave as it came. `hotJournal` tells a file that a write cut
// short left for SQLite to roll back, which a read-only connection cannot do.
bool inspectAsItIs(const std::string& file, OpenFailure& failure, bool& hotJournal) {
    Connection c;
    if (!openReadOnly(file, c, failure)) return false;
    hotJournal = false;
    // Called while the failing statement is still alive, so that the error described is the one
    // that statement caused.
    const auto failed = [&](bool damaged) {
        failure = {damaged || isDamage(sqlite3_errcode(c.db) & 0xff), describe(c.db)};
        return false;
    };
    Statement quickCheck(c.db, "PRAGMA quick_check");
    // Opening does not read the file's content; this is the first real read, so a file that is no
    // database fails here with SQLITE_NOTADB.
    if (!quickCheck.ok() || !quickCheck.step()) {
        hotJournal = sqlite3_extended_errcode(c.db) == SQLITE_READONLY_ROLLBACK;
        return failed(false);
    }
    // A sound database gives the single row "ok"; otherwise the rows name problems, and the first
    // one serves as the detail.
    if (const std::string verdict = quickCheck.text(0); verdict != "ok") {
        failure = {true, {StoreError::Kind::Failed, "the saved game is damaged", verdict}};
        return false;
    }
    Statement tables(c.db, "SELECT count(*) FROM sqlite_master");
    if (!tables.ok() || !tables.step()) return failed(false);
    // An empty file has no schema entries and passes, as the tables are made when it is opened for
    // writing.
    if (sqlite3_column_int(tables.get(), 0) == 0) return true;
    // Tables of another shape, or none of ours: some other program's database.
    Statement probe(c.db, "SELECT box, key, value FROM box_values, boxes WHERE box = name LIMIT 1");
    // The probe is prepared but not stepped: compiling it is enough to show whether the tables and
    // columns exist.
    if (!probe.ok()) {
        // A missing table or column gives SQLITE_ERROR. Other codes, such as a lock, say nothing
        // about whose database it is and must not mark it as damaged.
        if ((sqlite3_errcode(c.db) & 0xff) != SQLITE_ERROR) return failed(false);
        failure = {true, {StoreError::Kind::Failed, "the file is not a saved game", "another program's database"}};
        return false;
    }
    return true;
}

bool inspect(const std::string& file, OpenFailure& failure) {
    bool hotJournal = false;
    if (inspectAsItIs(file, failure, hotJournal)) return true;
    if (!hotJournal) return false;
    // SQLite's own recovery, as the file's owner would get it at its next open: the cut-short write is rolled
    // back on a read, and nothing is added.
    Connection c;
    // No SQLITE_OPEN_CREATE, so a file that vanished meanwhile is not made anew. The early returns
    // here keep the failure of the read-only look, which is not marked as damage, so the file
    // stays in place.
    if (sqlite3_open_v2(file.c_str(), &c.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return false;
    sqlite3_busy_timeout(c.db, 2000);
    Statement read(c.db, "SELECT count(*) FROM sqlite_master");
    if (!read.ok() || !read.step()) return false;
    // The full check is repeated, because the first one stopped before it had read any content.
    return inspectAsItIs(file, failure, hotJournal);
}

class StoreDatabase {
public:
    ~StoreDatabase() { sqlite3_close(db_); }

    // Opens `file` (":memory:" for none) and checks that it is a healthy store.
    static std::shared_ptr<StoreDatabase> open(const std::string& file, LogSink log, OpenFailure& failure) {
        auto store = std::shared_ptr<StoreDatabase>(new StoreDatabase(std::move(log)));
        // SQLite refuses longer paths without saying why.
        if (const sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr); vfs && file.size() >= std::size_t(vfs->mxPathname)) {
            // One character less than mxPathname is the longest accepted: with a limit of 512, a
            // path of 511 passes and one of 512 ends here.
            failure = {false,
                       {StoreError::Kind::NotWritable, "the folder's path is too long",
                        "a path of " + std::to_string(file.size()) + " characters; SQLite takes at most " +
                            std::to_string(vfs->mxPathname - 1)}};
            return nullptr;
        }
        if (sqlite3_open_v2(file.c_str(), &store->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK) {
            // The store already owns the handle, so returning closes it even though the open
            // failed.
            failure = {isDamage(sqlite3_errcode(store->db_) & 0xff), describe(store->db_)};
            return nullptr;
        }
        sqlite3_busy_timeout(store->db_, 2000);
        if (!store->check(failure)) return nullptr;
        return store;
    }

    // A store in memory holding what `file` holds, which is only read.
    static std::shared_ptr<StoreDatabase> copyOf(const std::string& file, LogSink log, OpenFailure& failure) {
        if (!inspect(file, failure)) return nullptr;
        Connection source;
        std::shared_ptr<StoreDatabase> copy = open(":memory:", std::move(log), failure);
        if (!copy || !openReadOnly(file, source, failure)) return nullptr;
        sqlite3_backup* backup = sqlite3_backup_init(copy->db_, "main", source.db, "main");
        // A step of -1 copies all the pages in one call, and only SQLITE_DONE means the copy is
        // complete.
        const bool copied = backup != nullptr && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        // Finishing is needed after success and failure alike, and accepts null. Backup errors are
        // kept on the destination connection, which is why the failure is described from the copy
        // and not from the source.
        sqlite3_backup_finish(backup);
        if (!copied) {
            failure = {false, describe(copy->db_)};
            return nullptr;
        }
        // An empty database copied over the new tables: make them again.
        if (!copy->exec(kSchema)) return nullptr;
        return copy;
    }

    std::map<std::string, BoxValue> load(const std::string& box) const {
        std::map<std::string, BoxValue> entries;
        Statement select(db_, "SELECT key, value FROM box_values WHERE box = ?");
        // A failed read is logged and gives an empty map, the same result as for a box that does
        // not exist.
        if (!select.ok()) {
            report("read box \"" + box + "\"", describe(db_));
            return entries;
        }
        select.bindText(1, box);
        while (select.step()) {
            if (std::optional<BoxValue> value = select.value(1)) entries.emplace(select.text(0), std::move(*value));
        }
        return entries;
    }

    bool save(const std::string& box, const std::map<std::string, BoxValue>& entries) {
        const std::string what = "save box \"" + box + "\"";
        return transaction(what, [&] {
            // The old rows go first, so keys erased from the map vanish from the file too. The
            // transaction brings them back if a later insert fails.
            if (!removeRows(box)) return fail(what);
            // A box has its own row in boxes, so one saved without entries is still listed; OR
            // IGNORE lets it be saved again.
            Statement addBox(db_, "INSERT OR IGNORE INTO boxes(name) VALUES (?)");
            addBox.bindText(1, box);
            if (!addBox.run()) return fail(what);
            Statement insert(db_, "INSERT INTO box_values(box, key, value) VALUES (?, ?, ?)");
            for (const auto& [key, value] : entries) {
                // A statement that has been stepped must be reset before it takes new bindings. On
                // the first pass this does nothing.
                sqlite3_reset(insert.get());
                insert.bindText(1, box);
                insert.bindText(2, key);
                insert.bindValue(3, value);
                if (!insert.run()) return fail(what);
                step(WriteStep::Row);
            }
            step(WriteStep::BoxSaved);
            return true;
        });
    }

    bool remove(const std::string& box) {
        const std::string what = "delete box \"" + box + "\"";
        return transaction(what, [&] {
            Statement forget(db_, "DELETE FROM boxes WHERE name = ?");
            forget.bindText(1, box);
            // Deleting rows that do not exist still runs to completion, so removing an unknown box
            // succeeds.
            if (!removeRows(box) || !forget.run()) return fail(what);
            step(WriteStep::BoxDeleted);
            return true;
        });
    }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        Statement select(db_, "SELECT name FROM boxes ORDER BY name");
        while (select.ok() && select.step()) out.push_back(select.text(0));
        return out;
    }

    // One transaction around `body`; inside another one, `body` joins it and the outer one decides.
    bool transaction(const std::string& what, const std::function<bool()>& body) {
        // Box::save inside BoxStore::transaction arrives here: it writes without a BEGIN or COMMIT
        // of its own. Once any part has failed, failure_ stays set, so later joined calls return
        // false and the outer call rolls back even if its body returns true.
        if (depth_ > 0) {
            ++depth_;
            const bool ok = body();
            --depth_;
            return ok && !failure_;
        }
        failure_.reset();
        // IMMEDIATE takes the write lock at the start, so another writer shows up here rather than
        // halfway through the rows. No transaction is open on failure, so there is nothing to roll
        // back.
        if (!exec("BEGIN IMMEDIATE")) {
            fail(what);
            return settle();
        }
        step(WriteStep::Began);
        depth_ = 1;
        const bool ok = body();
        depth_ = 0;
        // A body may return false without any SQLite error. A failure is recorded all the same, so
        // that the rollback below happens; with no error pending it is of kind Failed, with
        // SQLite's text "not an error" as the detail.
        if (!ok && !failure_) fail(what);
        if (!failure_) {
            step(WriteStep::Committing);
            if (exec("COMMIT")) {
                step(WriteStep::Committed);
            } else {
                fail(what);
            }
        }
        // Also needed after a failed COMMIT, which can leave the transaction open. SQLite may have
        // rolled back by itself already; this call then fails, and its result is ignored because
        // failure_ already holds the cause.
        if (failure_) exec("ROLLBACK");
        return settle();
    }

    std::function<void(const StoreError&)> failureListener;
    std::function<void(WriteStep)> stepHook;

private:
    explicit StoreDatabase(LogSink log) : log_(std::move(log)) {}

    // True when the database, found healthy (or new), holds (or now has) our tables.
    bool check(OpenFailure& failure) {
        if (exec(kSchema)) return true;
        failure = {isDamage(sqlite3_errcode(db_) & 0xff), describe(db_)};
        return false;
    }

    bool exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    void step(WriteStep s) {
        if (stepHook) stepHook(s);
    }

    bool removeRows(const std::string& box) {
        Statement erase(db_, "DELETE FROM box_values WHERE box = ?");
        erase.bindText(1, box);
        return erase.run();
    }

    // Keeps the first failure of the transaction, read at once before another call can overwrite it.
    bool fail(const std::string& what) {
        // Later errors are often mere consequences of the first, so they are neither kept nor
        // logged. The result is false in every case, so callers can return it directly.
        if (!failure_) {
            failure_ = describe(db_);
            report(what, *failure_);
        }
        return false;
    }

    // The transaction's outcome: a success forgets the failures told, a new kind of failure is told.
    bool settle() {
        if (!failure_) {
            told_.clear();
            return true;
        }
        // Three saves in a row on a full disk call the listener once. A different kind is told at
        // once, and after a successful transaction a full disk would be told again.
        if (told_.insert(failure_->kind).second && failureListener) failureListener(*failure_);
        return false;
    }

    void report(const std::string& what, const StoreError& error) const {
        if (log_) log_("Box store: could not " + what + ": " + error.detail);
    }

    sqlite3* db_ = nullptr;
    LogSink log_;
    // Zero outside a transaction, one in the outer body, and one more for each body that joins.
    int depth_ = 0;
    // Cleared when an outer transaction begins, so it speaks of the current or latest one.
    std::optional<StoreError> failure_;
    std::set<StoreError::Kind> told_;
};

void Box::store(const std::string& key, BoxValue value) {
    // SQLite would keep NaN as NULL, which load skips. Erasing the key gives the map in memory the
    // same content a reload would give.
    if (const double* number = std::get_if<double>(&value); number && std::isnan(*number)) {
        entries_.erase(key);
        return;
    }
    entries_[key] = std::move(value);
}

bool Box::storeIfHigher(const std::string& key, double value) {
    if (std::isnan(value)) return false;
    const auto it = entries_.find(key);
    // A missing key and a stored string both give null here, and the new number then replaces
    // them.
    const double* stored = it == entries_.end() ? nullptr : std::get_if<double>(&it->second);
    // Only a strictly higher number is stored: over 50, another 50 returns false and 51 returns
    // true. NaN was refused above and, unlike in store, leaves the old value alone.
    if (stored && !(*stored < value)) return false;
    entries_[key] = value;
    return true;
}

std::optional<BoxValue> Box::retrieve(const std::string& key) const {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

bool Box::save() { return db_->save(name_, entries_); }

BoxStore::Opened BoxStore::inMemory(const std::string& why, LogSink log) {
    OpenFailure ignored;
    auto db = StoreDatabase::open(":memory:", log, ignored);
    // The reason is continued as a sentence, so callers pass it without a final full stop.
    const std::string problem = why + ". Progress cannot be saved in this game: it will be lost when the game ends.";
    if (log) log("Box store: " + problem);
    return Opened{BoxStore(db), problem, std::nullopt};
}

BoxStore::Opened BoxStore::readOnlyCopy(const fs::path& file, const std::string& why, LogSink log) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return inMemory(why, log);
    OpenFailure failure;
    auto db = StoreDatabase::copyOf(file.string(), log, failure);
    if (!db) {
        if (log) log("Box store: cannot read \"" + file.string() + "\": " + failure.error.detail);
        // Both reasons are joined, so the player learns why the file is not in use and why its
        // progress is not shown either.
        return inMemory(why + ", and the saved game cannot be read (" + failure.error.reason + ")", log);
    }
    const std::string problem = why + ". The saved progress is shown as it stands. Progress cannot be saved in "
                                      "this game: it will be lost when the game ends.";
    if (log) log("Box store: " + problem);
    return Opened{BoxStore(db), problem, std::nullopt};
}

BoxStore::Opened BoxStore::open(const fs::path& file, LogSink log) {
    const auto cannotUse = [&](const std::string& reason, const std::string& detail) {
        if (log) log("Box store: cannot use \"" + file.string() + "\": " + detail);
        return inMemory("The saved game in \"" + file.string() + "\" cannot be used: " + reason, log);
    };

    std::error_code ec;
    // A bare file name has no parent, and asking for an empty path to be created would give an
    // error.
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) return cannotUse("its folder cannot be made (" + ec.message() + ")", ec.message());

    // Must be asked before StoreDatabase::open, which creates a missing file. Inspection, the
    // tidying up below and moving aside all depend on it.
    const bool existed = fs::exists(file, ec);
    const fs::path absolute = fs::absolute(file, ec);
    // The absolute form lets the length check in StoreDatabase::open measure the whole path; if it
    // cannot be found, the path is used as given.
    const std::string path = ec ? file.string() : absolute.string();
    OpenFailure failure;
    if (existed ? inspect(path, failure) : true) {
        if (auto db = StoreDatabase::open(path, log, failure)) return {BoxStore(db), {}, std::nullopt};
    }
    if (!existed) {
        // Whatever the attempt made (an empty file on a full disk) holds nothing of the player's.
        for (const std::string& made : {file.string(), file.string() + "-journal"}) {
            // Only files of zero length are removed, so anything with content stays.
            if (fs::exists(made, ec) && fs::file_size(made, ec) == 0) fs::remove(made, ec);
        }
    }
    // A file that is locked, unreadable or not writable may hold good progress, so it stays
    // untouched and the game runs in memory.
    if (!failure.damaged || !existed) return cannotUse(failure.error.reason, failure.error.detail);

    const std::optional<fs::path> aside = moveAside(file, ec);
    if (!aside) return cannotUse("it is damaged and could not be moved aside (" + ec.message() + ")", ec.message());
    const std::string problem = "The saved game in \"" + file.string() + "\" was damaged (" + failure.error.detail +
                                "). It was moved to \"" + aside->string() + "\" and a fresh one was started.";
    // The old file has left this path, so this creates a new database there.
    if (auto db = StoreDatabase::open(path, log, failure)) {
        if (log) log("Box store: " + problem);
        return {BoxStore(db), problem, aside};
    }
    Opened opened = inMemory(problem + " That one cannot be used either: " + failure.error.reason, log);
    // The damaged file has moved even though no fresh one could be started, so the caller must
    // still be told where it is.
    opened.movedTo = aside;
    return opened;
}

// The box gets its own map from the database. Two boxes opened under one name do not see each
// other's changes, and the one saved last replaces the other's rows.
Box BoxStore::openBox(const std::string& name) const { return Box(db_, name, db_->load(name)); }

bool BoxStore::deleteBox(const std::string& name) { return db_->remove(name); }

std::vector<std::string> BoxStore::boxNames() const { return db_->names(); }

nlohmann::json BoxStore::toJson() const {
    // Starting from an object makes an empty store come out as {} and not as null; the same goes
    // for each box below.
    nlohmann::json all = nlohmann::json::object();
    for (const std::string& name : boxNames()) {
        nlohmann::json box = nlohmann::json::object();
        // Read from the database, so changes in open boxes that were not saved do not appear. A
        // box "scores" with best at 120 gives {"scores":{"best":120.0}}.
        const Box stored = openBox(name);
        for (const auto& entry : stored.entries()) {
            std::visit([&box, &entry](const auto& v) { box[entry.first] = v; }, entry.second);
        }
        all[name] = box;
    }
    return all;
}

// A save made inside writes through the same database joins this transaction, so either all of
// them are kept or none. Returning false from writes undoes them.
bool BoxStore::transaction(const std::function<bool()>& writes) { return db_->transaction("save", writes); }

void BoxStore::setFailureListener(std::function<void(const StoreError&)> listener) {
    // Called at the end of an outer transaction, after any rollback, and replaces the listener set
    // before.
    db_->failureListener = std::move(listener);
}

void BoxStore::setWriteStepHook(std::function<void(WriteStep)> hook) { db_->stepHook = std::move(hook); }

}  // namespace zorvath::engine
