#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace zorvath::engine {

// One part of a multipart form: a text value, or a file sent with its name and content type.
struct FormPart {
    std::string name;
    std::string value;
    std::string filePath;     // a file part when not empty
    std::string contentType;  // of the file, e.g. "image/jpeg"
};

// The services' answers are a few kB of JSON, and the front page that the reachability probe fetches stays far
// below this; an answer that goes on is cut off here rather than kept.
inline constexpr std::size_t MAX_HTTP_ANSWER_BYTES = 4 * 1024 * 1024;

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::string> headers;                        // "Name: value"
    std::vector<std::pair<std::string, std::string>> form;  // sent url-encoded
    std::vector<FormPart> multipart;                         // sent as multipart/form-data instead, when given
    long connectTimeoutMs = 5000;
    long timeoutMs = 30000;  // the whole exchange
    std::size_t answerLimitBytes = MAX_HTTP_ANSWER_BYTES;
};

struct HttpResponse {
    bool reached = false;   // an answer came back, whatever its status
    bool timedOut = false;  // the connection or the answer took too long
    long status = 0;
    std::string body;
    std::string error;      // why nothing came back, or why the answer was cut off (body then empty), in plain words
};

// Blocking HTTP; called off the frame loop only. `cancel` turning true abandons the exchange.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual HttpResponse perform(const HttpRequest& request, const std::atomic<bool>& cancel) = 0;
};

}  // namespace zorvath::engine
