/*
 * Answers alerts from a queue instead of a player: show() records the alert and queues its
 * callback, update() pairs waiting alerts with answers in order, and toJson() dumps the history.
 */
#include "engine/system/ScriptedAlerts.h"

#include <nlohmann/json.hpp>

namespace zorvath::engine {

void ScriptedAlerts::show(const std::string& title, const std::string& message,
                          const std::vector<std::string>& buttons, OnClick onClick) {
    shown_.push_back(Shown{title, message, buttons, std::nullopt});
    // An index stays right when shown_ grows, where a pointer could dangle.
    waiting_.push_back(Waiting{shown_.size() - 1, std::move(onClick)});
}

void ScriptedAlerts::update() {
    // Alerts shown by an answer's callback wait for the next update.
    for (std::size_t n = waiting_.size(); n > 0 && !answers_.empty(); --n) {
        // Alert and answer both leave their queues before the callback runs, since it may add to
        // either.
        Waiting next = std::move(waiting_.front());
        waiting_.pop_front();
        const int answer = answers_.front();
        answers_.pop_front();
        shown_[next.shownIndex].answer = answer;
        if (next.onClick) next.onClick(answer);
    }
}

nlohmann::json ScriptedAlerts::toJson() const {
    nlohmann::json out = nlohmann::json::array();
    for (const Shown& alert : shown_) {
        // An unanswered alert gets a null answer.
        out.push_back({{"title", alert.title},
                       {"message", alert.message},
                       {"buttons", alert.buttons},
                       {"answer", alert.answer ? nlohmann::json(*alert.answer) : nlohmann::json()}});
    }
    return out;
}

}  // namespace zorvath::engine
