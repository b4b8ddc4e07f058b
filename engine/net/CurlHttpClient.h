#pragma once

#include "engine/net/HttpClient.h"

namespace zorvath::engine {

// HTTP and HTTPS through libcurl, with the peer's certificate and host name always verified.
// Safe to call from several threads: each exchange has its own handle.
class CurlHttpClient : public HttpClient {
public:
    CurlHttpClient();
    HttpResponse perform(const HttpRequest& request, const std::atomic<bool>& cancel) override;
};

}  // namespace zorvath::engine
