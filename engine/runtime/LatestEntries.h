#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace zorvath::engine {

// A log that a long session may fill for hours: only the latest `capacity` entries are kept, and the count of
// every entry ever added tells a reader how many came before them.
template <typename Entry>
class LatestEntries {
public:
    explicit LatestEntries(std::size_t capacity) : capacity_(capacity) {}

    void add(Entry entry) {
        ++count_;
        if (capacity_ == 0) return;
        if (kept_.size() >= capacity_) kept_.erase(kept_.begin());
        kept_.push_back(std::move(entry));
    }
    void clear() {
        kept_.clear();
        count_ = 0;
    }

    const std::vector<Entry>& kept() const { return kept_; }
    // Every entry added since the start (or the last clear), the dropped ones too.
    std::size_t count() const { return count_; }
    std::size_t capacity() const { return capacity_; }

private:
    std::size_t capacity_;
    std::vector<Entry> kept_;
    std::size_t count_ = 0;
};

}  // namespace zorvath::engine
