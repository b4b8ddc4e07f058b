#pragma once

#include <utility>
#include <vector>

#include "engine/system/Alerts.h"
#include "engine/system/LogSink.h"

struct SDL_Window;

namespace zorvath::engine {

// Alerts as SDL message boxes. The box is modal: show() returns once the player has answered.
class MessageBoxAlerts : public Alerts {
public:
    explicit MessageBoxAlerts(LogSink log = {}) : log_(std::move(log)) {}

    void setParentWindow(SDL_Window* window) { parent_ = window; }

    void show(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
              OnClick onClick) override;
    void update() override;

private:
    LogSink log_;
    SDL_Window* parent_ = nullptr;
    std::vector<std::pair<OnClick, int>> answered_;
};

}  // namespace zorvath::engine
