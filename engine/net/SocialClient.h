#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"

namespace zorvath::engine {

// A social service that logs the player in through the system's browser and takes graph requests.
struct SocialService {
    std::string authorizeUrl;  // the page the browser opens
    std::string tokenUrl;      // where the login's code is exchanged for the access token
    std::string graphBase;     // graph paths are relative to it
    double loginTimeoutMs = 120000;  // how long the player may take in the browser
    long connectTimeoutMs = 5000;
    long requestTimeoutMs = 30000;   // the token exchange and each graph request
};

enum class SocialFailure {
    None,
    NoConnection,  // the service could not be reached
    TimedOut,      // the service took too long to answer
    Refused,       // the player or the service refused the login
    Cancelled,     // the player cancelled the login
    NoAnswer,      // the browser never came back
    NoLogin,       // the login could not be started here (no browser, no loopback port), or none was made
    WrongState,    // an answer that did not belong to this login
    ServiceError,  // the service answered with an error of its own
};

struct SocialEvent {
    std::string type;   // "session" or "request"
    std::string phase;  // sessions: "login", "loginFailed" or "loginCancelled"; empty for requests
    bool isError = false;
    SocialFailure failure = SocialFailure::None;
    // A request's answer as the service sent it; with an error, the service's own message when it gave one.
    std::string response;
};
using SocialListener = std::function<void(const SocialEvent&)>;

struct GraphRequest {
    std::string path;  // e.g. "me/photos"
    std::string method = "GET";
    std::vector<FormPart> params;
};

// Every event arrives on the main thread between frames, never inside the call that caused it.
class SocialClient {
public:
    virtual ~SocialClient() = default;
    // Logs in (or reuses this run's session) and keeps `listener` for the events that follow.
    virtual void login(const SocialService& service, const std::string& appId,
                       const std::vector<std::string>& permissions, SocialListener listener) = 0;
    // Sent with the session's access token; the outcome reaches the login's listener as a "request" event.
    virtual void request(const GraphRequest& request) = 0;
};

}  // namespace zorvath::engine
