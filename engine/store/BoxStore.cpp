#include "engine/store/BoxStore.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

namespace zorvath::engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS boxes(name TEXT PRIMARY KEY NOT NULL);"
    "CREATE TABLE IF NOT EXISTS box_values(box TEXT NOT NULL, key TEXT NOT NULL, value,"
    " PRIMARY KEY(box, key));";

// Files SQLite may keep beside the database; they belong to it and move with it.
constexpr const char* kCompanionSuffixes[] = {"-journal", "-wal", "-shm"};

class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }
    void bindText(int index, const std::string& text) {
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
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
        return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                     : std::string();
    }
    BoxValue value(int column) const {
        switch (sqlite3_column_type(stmt_, column)) {
            case SQLITE_INTEGER:
            case SQLITE_FLOAT: return sqlite3_column_double(stmt_, column);
            // SQLite keeps NaN as NULL.
            case SQLITE_NULL: return std::numeric_limits<double>::quiet_NaN();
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
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

fs::path asideName(const fs::path& file) {
    const std::string base = file.string() + ".corrupt-" + utcStamp();
    fs::path candidate = base;
    for (int n = 2; fs::exists(candidate) || fs::exists(candidate.string() + "-journal"); ++n) {
        candidate = base + "-" + std::to_string(n);
    }
    return candidate;
}

// Moves `file` and SQLite's files beside it out of the way; nothing when the file itself stays.
std::optional<fs::path> moveAside(const fs::path& file, std::error_code& ec) {
    const fs::path aside = asideName(file);
    fs::rename(file, aside, ec);
    if (ec) return std::nullopt;
    for (const char* suffix : kCompanionSuffixes) {
        std::error_code ignored;
        if (fs::exists(file.string() + suffix, ignored)) {
            fs::rename(file.string() + suffix, aside.string() + suffix, ignored);
        }
    }
    return aside;
}

}  // namespace

class StoreDatabase {
public:
    ~StoreDatabase() { sqlite3_close(db_); }

    // Opens `file` (":memory:" for none) and checks that it is a healthy store; on failure `error` says why.
    static std::shared_ptr<StoreDatabase> open(const std::string& file, LogSink log, std::string& error) {
        auto store = std::shared_ptr<StoreDatabase>(new StoreDatabase(std::move(log)));
        if (sqlite3_open_v2(file.c_str(), &store->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK) {
            error = store->db_ ? sqlite3_errmsg(store->db_) : "out of memory";
            return nullptr;
        }
        sqlite3_busy_timeout(store->db_, 2000);
        error = store->check();
        if (!error.empty()) return nullptr;
        return store;
    }

    std::map<std::string, BoxValue> load(const std::string& box) const {
        std::map<std::string, BoxValue> entries;
        Statement select(db_, "SELECT key, value FROM box_values WHERE box = ?");
        if (!select.ok()) {
            report("read box \"" + box + "\"");
            return entries;
        }
        select.bindText(1, box);
        while (select.step()) entries.emplace(select.text(0), select.value(1));
        return entries;
    }

    bool save(const std::string& box, const std::map<std::string, BoxValue>& entries) {
        if (!begin("save box \"" + box + "\"")) return false;
        bool ok = removeRows(box);
        Statement addBox(db_, "INSERT OR IGNORE INTO boxes(name) VALUES (?)");
        addBox.bindText(1, box);
        ok = ok && addBox.run();
        Statement insert(db_, "INSERT INTO box_values(box, key, value) VALUES (?, ?, ?)");
        std::size_t written = 0;
        for (auto it = entries.begin(); ok && it != entries.end(); ++it) {
            sqlite3_reset(insert.get());
            insert.bindText(1, box);
            insert.bindText(2, it->first);
            insert.bindValue(3, it->second);
            ok = insert.run();
            if (ok && rowWrittenHook) rowWrittenHook(++written);
        }
        return finish(ok, "save box \"" + box + "\"");
    }

    bool remove(const std::string& box) {
        if (!begin("delete box \"" + box + "\"")) return false;
        Statement forget(db_, "DELETE FROM boxes WHERE name = ?");
        forget.bindText(1, box);
        const bool ok = removeRows(box) && forget.run();
        return finish(ok, "delete box \"" + box + "\"");
    }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        Statement select(db_, "SELECT name FROM boxes ORDER BY name");
        while (select.ok() && select.step()) out.push_back(select.text(0));
        return out;
    }

    std::function<void(std::size_t)> rowWrittenHook;

private:
    explicit StoreDatabase(LogSink log) : log_(std::move(log)) {}

    // Empty when the database reads back whole and holds (or now has) our tables.
    std::string check() {
        Statement quickCheck(db_, "PRAGMA quick_check");
        if (!quickCheck.ok()) return sqlite3_errmsg(db_);
        if (!quickCheck.step()) return sqlite3_errmsg(db_);
        if (const std::string verdict = quickCheck.text(0); verdict != "ok") return verdict;
        if (sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) return sqlite3_errmsg(db_);
        Statement probe(db_, "SELECT box, key, value FROM box_values, boxes WHERE box = name LIMIT 1");
        if (!probe.ok()) return sqlite3_errmsg(db_);
        return {};
    }

    bool exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    bool begin(const std::string& what) {
        if (exec("BEGIN IMMEDIATE")) return true;
        report(what);
        return false;
    }

    bool removeRows(const std::string& box) {
        Statement erase(db_, "DELETE FROM box_values WHERE box = ?");
        erase.bindText(1, box);
        return erase.run();
    }

    bool finish(bool ok, const std::string& what) {
        if (ok && exec("COMMIT")) return true;
        report(what);
        exec("ROLLBACK");
        return false;
    }

    void report(const std::string& what) const {
        if (log_) log_("Box store: could not " + what + ": " + sqlite3_errmsg(db_));
    }

    sqlite3* db_ = nullptr;
    LogSink log_;
};

void Box::store(const std::string& key, BoxValue value) { entries_[key] = std::move(value); }

bool Box::storeIfHigher(const std::string& key, double value) {
    const auto it = entries_.find(key);
    const double* stored = it == entries_.end() ? nullptr : std::get_if<double>(&it->second);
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

BoxStore::Opened BoxStore::open(const fs::path& file, LogSink log) {
    const auto inMemory = [&](const std::string& why, std::string problem, std::optional<fs::path> movedTo) {
        std::string ignored;
        auto db = StoreDatabase::open(":memory:", log, ignored);
        problem += "Progress cannot be saved on this device (" + why + "): it will be lost when the game ends.";
        if (log) log("Box store: " + problem);
        return Opened{BoxStore(db), problem, std::move(movedTo)};
    };

    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) {
        return inMemory("cannot create the folder \"" + file.parent_path().string() + "\": " + ec.message(), {}, {});
    }

    std::string error;
    if (auto db = StoreDatabase::open(file.string(), log, error)) return {BoxStore(db), {}, std::nullopt};
    if (!fs::exists(file, ec)) return inMemory(error, {}, {});

    const std::optional<fs::path> aside = moveAside(file, ec);
    if (!aside) return inMemory(error + "; moving it aside failed: " + ec.message(), {}, {});
    const std::string problem = "The saved game in \"" + file.string() + "\" could not be read (" + error +
                                "). It was moved to \"" + aside->string() + "\" and a fresh one was started.";
    if (auto db = StoreDatabase::open(file.string(), log, error)) {
        if (log) log("Box store: " + problem);
        return {BoxStore(db), problem, aside};
    }
    return inMemory(error, problem + " ", aside);
}

Box BoxStore::openBox(const std::string& name) const { return Box(db_, name, db_->load(name)); }

bool BoxStore::deleteBox(const std::string& name) { return db_->remove(name); }

std::vector<std::string> BoxStore::boxNames() const { return db_->names(); }

nlohmann::json BoxStore::toJson() const {
    nlohmann::json all = nlohmann::json::object();
    for (const std::string& name : boxNames()) {
        nlohmann::json box = nlohmann::json::object();
        const Box stored = openBox(name);
        for (const auto& entry : stored.entries()) {
            std::visit([&box, &entry](const auto& v) { box[entry.first] = v; }, entry.second);
        }
        all[name] = box;
    }
    return all;
}

void BoxStore::setRowWrittenHook(std::function<void(std::size_t)> hook) { db_->rowWrittenHook = std::move(hook); }

}  // namespace zorvath::engine
