#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/system/UrlOpener.h"

namespace zorvath::engine {

// Opens nothing; keeps every link asked for, for tests and the dump. Told to refuse, it plays a system
// without a browser: every link fails, on the next update.
class RecordingUrlOpener : public UrlOpener {
public:
    bool open(const std::string& url) override {
        opened_.push_back(url);
        if (refusing_) failed(url);
        return true;
    }
    void refuseLinks(bool refuse) { refusing_ = refuse; }
    const std::vector<std::string>& opened() const { return opened_; }
    nlohmann::json toJson() const { return opened_; }

private:
    std::vector<std::string> opened_;
    bool refusing_ = false;
};

}  // namespace zorvath::engine
