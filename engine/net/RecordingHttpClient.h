#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/net/HttpClient.h"

namespace zorvath::engine {

// Reaches no network: answers each request with the next answer queued, or as an unreachable server when
// none is. Keeps the method, address and form field names of every request; never headers or values,
// which may carry secrets.
class RecordingHttpClient : public HttpClient {
public:
    struct Call {
        std::string method;
        std::string url;
        std::vector<std::string> fields;
    };

    HttpResponse perform(const HttpRequest& request, const std::atomic<bool>& cancel) override;

    void queueAnswer(HttpResponse answer);
    std::vector<Call> calls() const;
    nlohmann::json toJson() const;

private:
    mutable std::mutex mutex_;
    std::deque<HttpResponse> answers_;
    std::vector<Call> calls_;
};

}  // namespace zorvath::engine
