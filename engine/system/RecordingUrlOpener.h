#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/system/UrlOpener.h"

namespace zorvath::engine {

// Opens nothing; keeps every link asked for, for tests and the dump.
class RecordingUrlOpener : public UrlOpener {
public:
    bool open(const std::string& url) override {
        opened_.push_back(url);
        return true;
    }
    const std::vector<std::string>& opened() const { return opened_; }
    nlohmann::json toJson() const { return opened_; }

private:
    std::vector<std::string> opened_;
};

}  // namespace zorvath::engine
