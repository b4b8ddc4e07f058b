/*
 * Keeps a record of each alert in shown_ and, in waiting_, those still unanswered with their
 * callbacks. The two are linked by index, because shown_ may move its elements as it grows.
 * Choices and scripted answers are only stored until update(), which matches them to alerts from
 * the oldest on, runs the callbacks and then tells the listener if the front has changed.
 */
#include "engine/system/AlertQueue.h"

#include <nlohmann/json.hpp>

namespace zorvath::engine {

void AlertQueue::show(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                      OnClick onClick) {
    shown_.push_back(Shown{title, message, buttons, std::nullopt});
    waiting_.push_back(Waiting{shown_.size() - 1, std::move(onClick), std::nullopt});
    // During update() the listener is held back, so it hears once, about the final front.
    if (!updating_) tellIfFrontChanged();
}

void AlertQueue::answerFront(int buttonIndex) {
    if (waiting_.empty() || waiting_.front().chosen) return;
    const int buttons = static_cast<int>(shown_[waiting_.front().shownIndex].buttons.size());
    if (buttonIndex >= 1 && buttonIndex <= buttons) waiting_.front().chosen = buttonIndex;
}

void AlertQueue::update() {
    updating_ = true;
    // Alerts shown by an answer's callback wait for the next update.
    for (std::size_t n = waiting_.size(); n > 0; --n) {
        int answer = 0;
        // The player's choice goes first; a scripted answer then stays queued for the next alert.
        if (waiting_.front().chosen) {
            answer = *waiting_.front().chosen;
        } else if (!answers_.empty()) {
            answer = answers_.front();
            answers_.pop_front();
        } else {
            break;
        }
        // Taken out before the callback runs, since the callback may call show() and change
        // waiting_.
        Waiting next = std::move(waiting_.front());
        waiting_.pop_front();
        shown_[next.shownIndex].answer = answer;
        if (next.onClick) next.onClick(answer);
    }
    updating_ = false;
    tellIfFrontChanged();
}

const AlertQueue::Shown* AlertQueue::front() const {
    return waiting_.empty() ? nullptr : &shown_[waiting_.front().shownIndex];
}

void AlertQueue::tellIfFrontChanged() {
    const std::optional<std::size_t> now =
        waiting_.empty() ? std::nullopt : std::optional<std::size_t>(waiting_.front().shownIndex);
    // Records are never removed, so an index names one alert for good, even among alerts with
    // equal texts.
    if (now == frontTold_) return;
    frontTold_ = now;
    if (frontListener_) frontListener_();
}

nlohmann::json AlertQueue::toJson() const {
    nlohmann::json out = nlohmann::json::array();
    for (const Shown& alert : shown_) {
        out.push_back({{"title", alert.title},
                       {"message", alert.message},
                       {"buttons", alert.buttons},
                       {"answer", alert.answer ? nlohmann::json(*alert.answer) : nlohmann::json()}});
    }
    return out;
}

}  // namespace zorvath::engine
