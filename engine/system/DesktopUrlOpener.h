#pragma once

#include <string>
#include <utility>

#include "engine/system/LogSink.h"
#include "engine/system/UrlOpener.h"

namespace zorvath::engine {

// Hands links to the desktop's opener program, the link being its one argument.
class DesktopUrlOpener : public UrlOpener {
public:
    explicit DesktopUrlOpener(std::string program = "xdg-open", LogSink log = {})
        : program_(std::move(program)), log_(std::move(log)) {}

    bool open(const std::string& url) override;

private:
    std::string program_;
    LogSink log_;
};

}  // namespace zorvath::engine
