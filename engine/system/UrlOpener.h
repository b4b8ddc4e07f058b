#pragma once

#include <string>

namespace zorvath::engine {

// Opens a link in the system's browser or store application.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when the link could not be handed to the system.
    virtual bool open(const std::string& url) = 0;
};

}  // namespace zorvath::engine
