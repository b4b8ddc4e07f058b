#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/system/LogSink.h"
#include "engine/system/UrlOpener.h"

namespace zorvath::engine {

// Hands links to the desktop's opener program, the link being its one argument. A program that cannot be
// started, or that ends with a failure (xdg-open finds no browser), means the link did not open.
class DesktopUrlOpener : public UrlOpener {
public:
    explicit DesktopUrlOpener(std::string program = "xdg-open", LogSink log = {})
        : program_(std::move(program)), log_(std::move(log)) {}

    bool open(const std::string& url) override;
    // Looks, without waiting, whether an opener has ended.
    void update() override;

private:
    struct Running {
        pid_t pid;
        std::string url;
    };
    std::string program_;
    LogSink log_;
    std::vector<Running> running_;
};

}  // namespace zorvath::engine
