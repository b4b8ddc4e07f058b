/*
 * Plays back scripted answers and logs what was asked. perform() uses them up in the order
 * queueAnswer() added them, one per request. One mutex guards both lists, so requests may come
 * from another thread than the one that queues or reads.
 */
#include "engine/net/RecordingHttpClient.h"

#include <nlohmann/json.hpp>

namespace zorvath::engine {

HttpResponse RecordingHttpClient::perform(const HttpRequest& request, const std::atomic<bool>&) {
    Call call{request.method, request.url, {}};
    for (const auto& [name, value] : request.form) call.fields.push_back(name);
    for (const FormPart& part : request.multipart) call.fields.push_back(part.name);
    std::lock_guard lock(mutex_);
    // Recorded before an answer is looked for, so a request that finds none queued is listed too.
    calls_.push_back(std::move(call));
    if (answers_.empty()) return HttpResponse{false, false, 0, {}, "the server could not be reached"};
    HttpResponse answer = std::move(answers_.front());
    answers_.pop_front();
    return answer;
}

void RecordingHttpClient::queueAnswer(HttpResponse answer) {
    std::lock_guard lock(mutex_);
    answers_.push_back(std::move(answer));
}

std::vector<RecordingHttpClient::Call> RecordingHttpClient::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

nlohmann::json RecordingHttpClient::toJson() const {
    nlohmann::json out = nlohmann::json::array();
    // calls() returns a copy, so the JSON is built without holding the lock.
    for (const Call& c : calls()) out.push_back({{"method", c.method}, {"url", c.url}, {"fields", c.fields}});
    return out;
}

}  // namespace zorvath::engine
