#pragma once

#include <deque>
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/system/Alerts.h"

namespace zorvath::engine {

// Alerts answered by a script: each answer queued by answerNext() goes to the oldest alert still waiting,
// on the update after both exist. Every alert shown is kept for the dump.
class ScriptedAlerts : public Alerts {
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

    const std::vector<Shown>& shown() const { return shown_; }
    std::size_t waiting() const { return waiting_.size(); }
    nlohmann::json toJson() const;

private:
    struct Waiting {
        std::size_t shownIndex;
        OnClick onClick;
    };
    std::vector<Shown> shown_;
    std::deque<Waiting> waiting_;
    std::deque<int> answers_;
};

}  // namespace zorvath::engine
