#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/system/Alerts.h"

namespace zorvath::engine {

// Alerts waiting for their answer, oldest first; the oldest is the one on screen. The answer comes from the
// player on that alert (answerFront) or from a script (answerNext: the oldest alert still waiting, or the
// next one shown); either is delivered on the update after both exist. Every alert shown is kept for the
// dump.
class AlertQueue : public Alerts {
public:
    struct Shown {
        std::string title;
        std::string message;
        std::vector<std::string> buttons;
        std::optional<int> answer;
    };

    void show(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
              OnClick onClick) override;
    void update() override;

    void answerNext(int buttonIndex) { answers_.push_back(buttonIndex); }
    // The player's choice on the alert on screen. Only the first choice counts, and only for that alert:
    // a second click in the same frame never answers the alert behind it.
    void answerFront(int buttonIndex);

    // The alert on screen, null when none waits.
    const Shown* front() const;
    // Runs whenever front() becomes another alert or none, outside show() and the answers' callbacks.
    void setFrontListener(std::function<void()> listener) { frontListener_ = std::move(listener); }

    const std::vector<Shown>& shown() const { return shown_; }
    std::size_t waiting() const { return waiting_.size(); }
    nlohmann::json toJson() const;

private:
    struct Waiting {
        std::size_t shownIndex;
        OnClick onClick;
        std::optional<int> chosen;
    };
    void tellIfFrontChanged();

    std::vector<Shown> shown_;
    std::deque<Waiting> waiting_;
    std::deque<int> answers_;
    std::function<void()> frontListener_;
    std::optional<std::size_t> frontTold_;
    bool updating_ = false;
};

}  // namespace zorvath::engine
