#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace zorvath::engine {

using RegistrationId = std::uint64_t;

// Callbacks under ids, in the order they were added, safe to change while they are being called: one added
// during a call round waits for the next, one removed is not called again, not even later in the same round.
template <typename Callback>
class Registry {
public:
    RegistrationId add(Callback callback) {
        const RegistrationId id = nextId_++;
        entries_.push_back({id, std::move(callback)});
        return id;
    }
    // True when it was registered.
    bool remove(RegistrationId id) {
        return std::erase_if(entries_, [id](const Entry& e) { return e.id == id; }) > 0;
    }
    bool contains(RegistrationId id) const { return find(id) != nullptr; }
    int count() const { return static_cast<int>(entries_.size()); }

    // Calls `call(callback)` for each callback registered now, in order, until one returns true; returns
    // whether one did. The callback is a copy, so it may remove itself.
    template <typename Call>
    bool callUntil(Call&& call) {
        std::vector<RegistrationId> ids;
        for (const Entry& e : entries_) ids.push_back(e.id);
        for (RegistrationId id : ids) {
            const Entry* entry = find(id);
            if (entry == nullptr) continue;
            const Callback callback = entry->callback;
            if (call(callback)) return true;
        }
        return false;
    }

    template <typename Visit>
    void visit(Visit&& visit) const {
        for (const Entry& e : entries_) visit(e.callback);
    }

private:
    struct Entry {
        RegistrationId id;
        Callback callback;
    };
    const Entry* find(RegistrationId id) const {
        auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
        return it == entries_.end() ? nullptr : &*it;
    }
    std::vector<Entry> entries_;
    RegistrationId nextId_ = 1;
};

}  // namespace zorvath::engine
