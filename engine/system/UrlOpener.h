#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zorvath::engine {

// Opens a link in the system's browser or store application. Whether the system managed may be known only
// later (the opener program ran and failed): links that did not open are handed to the failure listener
// in a later update(), on the main thread.
class UrlOpener {
public:
    using OnFailed = std::function<void(const std::string& url)>;

    virtual ~UrlOpener() = default;
    // False when the link could not even be handed to the system.
    virtual bool open(const std::string& url) = 0;
    // Called once a frame on the main thread.
    virtual void update() { deliverFailures(); }

    void setFailureListener(OnFailed listener) { onFailed_ = std::move(listener); }

protected:
    void failed(const std::string& url) { failures_.push_back(url); }
    void deliverFailures() {
        std::vector<std::string> failures = std::move(failures_);
        failures_.clear();
        for (const std::string& url : failures) {
            if (onFailed_) onFailed_(url);
        }
    }

private:
    OnFailed onFailed_;
    std::vector<std::string> failures_;
};

}  // namespace zorvath::engine
