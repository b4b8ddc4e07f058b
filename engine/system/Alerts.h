#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zorvath::engine {

// Native alerts. The answer always arrives in a later update(), never inside show().
class Alerts {
public:
    using OnClick = std::function<void(int buttonIndex)>;  // 1-based, in the order of `buttons`

    virtual ~Alerts() = default;
    virtual void show(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                      OnClick onClick) = 0;
    // Called once a frame on the main thread; delivers the answers.
    virtual void update() = 0;
};

}  // namespace zorvath::engine
