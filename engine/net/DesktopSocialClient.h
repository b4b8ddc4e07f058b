#pragma once

#include <optional>
#include <string>

#include "engine/net/HttpClient.h"
#include "engine/net/NetTasks.h"
#include "engine/net/SocialClient.h"
#include "engine/system/UrlOpener.h"

namespace zorvath::engine {

// The desktop login: the browser opens the service's authorisation page, the service sends the browser back
// to a loopback address with a code (PKCE, the state checked), and the code is exchanged for the access
// token. The token lives in this object for the run only: never written, logged or shown.
class DesktopSocialClient : public SocialClient {
public:
    DesktopSocialClient(HttpClient& http, UrlOpener& urls, NetTasks& net) : http_(http), urls_(urls), net_(net) {}

    void login(const SocialService& service, const std::string& appId, const std::vector<std::string>& permissions,
               SocialListener listener) override;
    void request(const GraphRequest& request) override;

private:
    struct Session {
        SocialService service;
        std::string appId;
        std::string scope;
        std::string accessToken;
    };

    void deliver(SocialEvent event);
    void fail(std::string phase, SocialFailure failure, std::string message);

    HttpClient& http_;
    UrlOpener& urls_;
    NetTasks& net_;
    SocialListener listener_;
    std::optional<Session> session_;
    bool loginPending_ = false;
};

}  // namespace zorvath::engine
