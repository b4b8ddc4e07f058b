#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/system/LogSink.h"

namespace zorvath::engine {

// A number is never NaN: a value that is not a number is no value.
using BoxValue = std::variant<double, std::string>;

class StoreDatabase;

// Why the store could not do what it was asked, told in the player's words; `detail` is the store's own
// account, for the log.
struct StoreError {
    enum class Kind { DiskFull, NotWritable, InUse, Failed };
    Kind kind = Kind::Failed;
    std::string reason;  // "the disk is full"
    std::string detail;  // "database or disk is full (No space left on device)"
};

// The moments of a write, in order, for tests that stop a save half-way.
enum class WriteStep { Began, BoxDeleted, Row, BoxSaved, Committing, Committed };

// A named map of text keys to numbers or texts. Changes stay in memory until `save`, which replaces what
// the device holds for this box in one transaction.
class Box {
public:
    const std::string& name() const { return name_; }

    // Storing NaN removes the key.
    void store(const std::string& key, BoxValue value);
    // Stores `value` when the key has no number or a lower one; reports whether it stored.
    bool storeIfHigher(const std::string& key, double value);
    std::optional<BoxValue> retrieve(const std::string& key) const;
    const std::map<std::string, BoxValue>& entries() const { return entries_; }

    // False when the device refused the write; the previously saved box is then still intact.
    bool save();

private:
    friend class BoxStore;
    Box(std::shared_ptr<StoreDatabase> db, std::string name, std::map<std::string, BoxValue> entries)
        : db_(std::move(db)), name_(std::move(name)), entries_(std::move(entries)) {}

    std::shared_ptr<StoreDatabase> db_;
    std::string name_;
    std::map<std::string, BoxValue> entries_;
};

// All boxes of the player, in one SQLite file.
class BoxStore {
public:
    struct Opened;

    // Never fails. A damaged file (not a database, corrupt, or another program's database: told without
    // writing to it) is moved aside untouched, never deleted, and a fresh store is started. A file that cannot be used for any other reason (in use, not permitted, a full disk) is left
    // where it is and the store lives in memory for this run. `problem` then tells the player.
    static Opened open(const std::filesystem::path& file, LogSink log = {});
    // A store that lives in memory for this run, `why` saying so to the player.
    static Opened inMemory(const std::string& why, LogSink log = {});
    // The same, starting with what `file` holds, which is only read: the player sees the saved progress, and
    // nothing of this run reaches the file. Empty when the file is missing or cannot be read; `problem` says so.
    static Opened readOnlyCopy(const std::filesystem::path& file, const std::string& why, LogSink log = {});

    // An absent box opens empty.
    Box openBox(const std::string& name) const;
    bool deleteBox(const std::string& name);
    std::vector<std::string> boxNames() const;
    // Every box with its values: {"settings": {"version": 1, ...}, ...}.
    nlohmann::json toJson() const;

    // Every delete and save that `writes` makes reaches the device together or not at all: false (and
    // nothing written) when one of them, or `writes` itself, fails. Transactions inside it join it.
    bool transaction(const std::function<bool()>& writes);

    // Told of a failed write, once for each kind of failure until a write succeeds again.
    void setFailureListener(std::function<void(const StoreError&)> listener);
    // Called at every step of every write, inside its transaction; lets tests kill a save half-way.
    void setWriteStepHook(std::function<void(WriteStep)> hook);

private:
    explicit BoxStore(std::shared_ptr<StoreDatabase> db) : db_(std::move(db)) {}
    std::shared_ptr<StoreDatabase> db_;
};

struct BoxStore::Opened {
    BoxStore store;
    // Empty when the existing file (or none) was opened as it is; otherwise a message for the player.
    std::string problem;
    // Where a damaged file was moved to.
    std::optional<std::filesystem::path> movedTo;
};

}  // namespace zorvath::engine
