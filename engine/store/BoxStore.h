#pragma once

#include <cstddef>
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

using BoxValue = std::variant<double, std::string>;

class StoreDatabase;

// A named map of text keys to numbers or texts. Changes stay in memory until `save`, which replaces what
// the device holds for this box in one transaction.
class Box {
public:
    const std::string& name() const { return name_; }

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

    // Never fails: a file that cannot be used is moved aside (never deleted) and a fresh store is started;
    // when even that is impossible the store lives in memory for this run. `problem` then tells the player.
    static Opened open(const std::filesystem::path& file, LogSink log = {});

    // An absent box opens empty.
    Box openBox(const std::string& name) const;
    bool deleteBox(const std::string& name);
    std::vector<std::string> boxNames() const;
    // Every box with its values: {"settings": {"version": 1, ...}, ...}.
    nlohmann::json toJson() const;

    // Called after each row a save writes, inside its transaction; lets tests kill a save half-way.
    void setRowWrittenHook(std::function<void(std::size_t rowsWritten)> hook);

private:
    explicit BoxStore(std::shared_ptr<StoreDatabase> db) : db_(std::move(db)) {}
    std::shared_ptr<StoreDatabase> db_;
};

struct BoxStore::Opened {
    BoxStore store;
    // Empty when the existing file (or none) was opened as it is; otherwise a message for the player.
    std::string problem;
    // Where an unusable file was moved to.
    std::optional<std::filesystem::path> movedTo;
};

}  // namespace zorvath::engine
