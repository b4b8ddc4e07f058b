#pragma once

#include <atomic>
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

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::string> headers;                        // "Name: value"
    std::vector<std::pair<std::string, std::string>> form;  // sent url-encoded
    std::vector<FormPart> multipart;                         // sent as multipart/form-data instead, when given
    long connectTimeoutMs = 5000;
    long timeoutMs = 30000;  // the whole exchange
};

struct HttpResponse {
    bool reached = false;   // an answer came back, whatever its status
    bool timedOut = false;  // the connection or the answer took too long
    long status = 0;
    std::string body;
    std::string error;      // why nothing came back, in plain words
};

// Blocking HTTP; called off the frame loop only. `cancel` turning true abandons the exchange.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual HttpResponse perform(const HttpRequest& request, const std::atomic<bool>& cancel) = 0;
};

}  // namespace zorvath::engine
