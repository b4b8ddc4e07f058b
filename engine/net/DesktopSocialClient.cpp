/*
 * Logs the player in through the system browser with the OAuth authorization code flow and PKCE,
 * then sends requests with the token it gained. login() opens a local redirect address and the
 * browser page, and a worker waits for the answer and trades its code for a token. Network work
 * runs in posted tasks, whose returned completions alone change the session and call the listener.
 * The session is held in memory and is needed by every request; it goes when a new login starts or
 * the service rejects the token.
 */
#include "engine/net/DesktopSocialClient.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/net/LoopbackRedirect.h"
#include "engine/net/Pkce.h"
#include "engine/net/UrlCodec.h"

namespace zorvath::engine {

namespace {

constexpr const char* kBackToGame = " You may close this window and return to Zorvath.";

// The separator goes in only once there is text before it: "a" and "b" give "a,b".
std::string joined(const std::vector<std::string>& items, const char* separator) {
    std::string out;
    for (const auto& item : items) out += (out.empty() ? "" : separator) + item;
    return out;
}

std::string withQuery(const std::string& url, const std::vector<std::pair<std::string, std::string>>& fields) {
    // An address that already has a query is extended with '&' instead of a second '?'.
    return url + (url.find('?') == std::string::npos ? '?' : '&') + encodeForm(fields);
}

bool succeeded(const HttpResponse& r) { return r.reached && r.status >= 200 && r.status < 300; }

SocialFailure transportFailure(const HttpResponse& r) {
    return r.timedOut ? SocialFailure::TimedOut : SocialFailure::NoConnection;
}

// With exceptions off, text that is not JSON gives a discarded value. That is no object, so the
// is_object() tests of the callers cover it.
nlohmann::json parsedBody(const std::string& body) { return nlohmann::json::parse(body, nullptr, false); }

// The service's own words for an error answer, when it gave any.
std::string serviceMessage(const nlohmann::json& body) {
    if (!body.is_object()) return {};
    if (const auto e = body.find("error"); e != body.end()) {
        // Two shapes are understood: an error object with a message, and OAuth's error string,
        // whose description is preferred to the bare code when present.
        if (e->is_object() && e->contains("message") && (*e)["message"].is_string()) return (*e)["message"];
        if (const auto d = body.find("error_description"); d != body.end() && d->is_string()) return *d;
        if (e->is_string()) return *e;
    }
    return {};
}

// The token travels beside the event, not in it, so the listener is never handed it.
struct LoginResult {
    SocialEvent event;
    std::string accessToken;  // set when the login succeeded
};

LoginResult failedLogin(std::string phase, SocialFailure failure, std::string message) {
    return {SocialEvent{"session", std::move(phase), true, failure, std::move(message)}, {}};
}

// What the worker needs after login() has returned. The redirect is kept here so that its address
// stays open until the browser comes back.
struct PendingLogin {
    SocialService service;
    std::string appId;
    std::string state;
    std::string verifier;
    std::unique_ptr<LoopbackRedirect> redirect;
};

// On the worker: waits for the browser, checks its answer and trades the code for the token.
LoginResult awaitLogin(HttpClient& http, PendingLogin& login, const std::atomic<bool>& stopping) {
    const std::unique_ptr<LoopbackRedirect::Visit> visit = login.redirect->wait(login.service.loginTimeoutMs, stopping);
    // No visit came before the timeout or the stop, so there is no browser page to answer.
    if (!visit) return failedLogin("loginFailed", SocialFailure::NoAnswer, {});
    const auto& query = visit->query();
    const auto field = [&query](const char* name) {
        const auto it = query.find(name);
        return it == query.end() ? std::string() : it->second;
    };
    if (field("state") != login.state) {
        // Not the answer to this login: another page may be trying to slip its own account in.
        visit->answer(400, "This answer does not belong to the login Zorvath started; it was refused.");
        return failedLogin("loginFailed", SocialFailure::WrongState, {});
    }
    if (const std::string error = field("error"); !error.empty()) {
        // OAuth's code for a user who declined, reported as cancelled and not as a failure of the
        // service.
        const bool cancelled = error == "access_denied";
        visit->answer(200, std::string("The login did not go through.") + kBackToGame);
        const std::string description = field("error_description");
        return failedLogin(cancelled ? "loginCancelled" : "loginFailed",
                           cancelled ? SocialFailure::Cancelled : SocialFailure::Refused,
                           description.empty() ? error : description);
    }
    const std::string code = field("code");
    if (code.empty()) {
        visit->answer(400, std::string("The login's answer carried no code.") + kBackToGame);
        return failedLogin("loginFailed", SocialFailure::Refused, {});
    }

    HttpRequest exchange;
    exchange.method = "POST";
    exchange.url = login.service.tokenUrl;
    // OAuth requires the redirect address to match the one in the login page's query. The verifier
    // proves that this program began the login, as only its challenge was sent before.
    exchange.form = {{"grant_type", "authorization_code"}, {"code", code},
                     {"redirect_uri", login.redirect->redirectUri()}, {"client_id", login.appId},
                     {"code_verifier", login.verifier}};
    exchange.connectTimeoutMs = login.service.connectTimeoutMs;
    exchange.timeoutMs = login.service.requestTimeoutMs;
    // The browser's page stays unanswered during this exchange, so that it can report how the
    // login really ended.
    const HttpResponse answer = http.perform(exchange, stopping);
    const nlohmann::json body = parsedBody(answer.body);
    // The type is checked before the value is read, so an empty answer, other JSON or an empty
    // token all count as no token.
    const bool hasToken = body.is_object() && body.contains("access_token") && body["access_token"].is_string() &&
                          !body["access_token"].get<std::string>().empty();
    if (!succeeded(answer) || !hasToken) {
        visit->answer(200, std::string("The login could not be completed.") + kBackToGame);
        if (!answer.reached) return failedLogin("loginFailed", transportFailure(answer), answer.error);
        return failedLogin("loginFailed", SocialFailure::ServiceError, serviceMessage(body));
    }
    visit->answer(200, std::string("You are logged in.") + kBackToGame);
    return {SocialEvent{"session", "login", false, SocialFailure::None, {}}, body["access_token"]};
}

SocialEvent graphEvent(const HttpResponse& answer) {
    if (!answer.reached) return {"request", {}, true, transportFailure(answer), answer.error};
    // An answer can arrive and still carry an error, as when it was larger than the limit.
    if (!answer.error.empty()) return {"request", {}, true, SocialFailure::ServiceError, answer.error};
    const nlohmann::json body = parsedBody(answer.body);
    const std::string message = serviceMessage(body);
    // An error in the body counts even under a 2xx status, and even when it has no message to
    // show.
    if (!succeeded(answer) || !message.empty() || (body.is_object() && body.contains("error"))) {
        return {"request", {}, true, SocialFailure::ServiceError, message};
    }
    return {"request", {}, false, SocialFailure::None, answer.body};
}

// An answer that says the token is no longer good: the next login must go through the browser again.
bool tokenRejected(const HttpResponse& answer) {
    // A lost connection says nothing about the token, so the session survives it.
    if (!answer.reached) return false;
    if (answer.status == 401) return true;
    const nlohmann::json body = parsedBody(answer.body);
    return body.is_object() && body.contains("error") && body["error"].is_object() &&
           body["error"].value("code", 0) == 190;
}

// Compares addresses only: a login that differs just in its timeouts reuses the session, along
// with the timeouts stored in it.
bool sameService(const SocialService& a, const SocialService& b) {
    return a.authorizeUrl == b.authorizeUrl && a.tokenUrl == b.tokenUrl && a.graphBase == b.graphBase;
}

}  // namespace

void DesktopSocialClient::deliver(SocialEvent event) {
    net_.deliverLater([this, event = std::move(event)] {
        // The listener is looked up when the event is delivered, not when it is queued.
        if (listener_) listener_(event);
    });
}

void DesktopSocialClient::fail(std::string phase, SocialFailure failure, std::string message) {
    // An empty phase marks a failed request, any other a session event. Braces evaluate from left
    // to right, so the phase is tested before it is moved from.
    deliver({phase.empty() ? "request" : "session", std::move(phase), true, failure, std::move(message)});
}

void DesktopSocialClient::login(const SocialService& service, const std::string& appId,
                                const std::vector<std::string>& permissions, SocialListener listener) {
    // Replaced before any check, so the refusals below reach the caller's own listener.
    listener_ = std::move(listener);
    if (loginPending_) return fail("loginFailed", SocialFailure::NoLogin, "a login is already under way");
    const std::string scope = joined(permissions, ",");
    // The scope is compared as text, so the same permissions in another order, "a,b" against
    // "b,a", need a new login.
    if (session_ && sameService(session_->service, service) && session_->appId == appId && session_->scope == scope) {
        return deliver({"session", "login", false, SocialFailure::None, {}});
    }
    // From here until the new login succeeds, request() fails as not logged in.
    session_.reset();

    auto pending = std::make_shared<PendingLogin>();
    std::string error;
    // Opened before the page is built, because its address is part of the page's query and must be
    // listening when the browser returns.
    pending->redirect = LoopbackRedirect::open(error);
    if (!pending->redirect) return fail("loginFailed", SocialFailure::NoLogin, error);
    pending->service = service;
    pending->appId = appId;
    // The state comes back with the browser's answer and ties it to this login. The verifier stays
    // here until the token exchange; the page gets only its challenge.
    pending->state = randomUrlToken();
    pending->verifier = randomUrlToken();
    const std::string page = withQuery(service.authorizeUrl, {{"client_id", appId},
                                                              {"redirect_uri", pending->redirect->redirectUri()},
                                                              {"response_type", "code"},
                                                              {"scope", scope},
                                                              {"state", pending->state},
                                                              {"code_challenge", codeChallenge(pending->verifier)},
                                                              {"code_challenge_method", "S256"}});
    if (!urls_.open(page)) return fail("loginFailed", SocialFailure::NoLogin, "the browser could not be opened");

    // Set after the last step that can return early, since only the completion below clears it.
    loginPending_ = true;
    // The worker part uses only pending and the HTTP client; members of this object are left to
    // the completion. Shared pointers are captured because pending cannot be copied.
    net_.post([this, &http = http_, pending, scope](const std::atomic<bool>& stopping) -> NetTasks::Completion {
        auto result = std::make_shared<LoginResult>(awaitLogin(http, *pending, stopping));
        return [this, pending, scope, result] {
            // Cleared, and the session stored, before the listener runs, so that it may log in
            // again or send a request at once.
            loginPending_ = false;
            if (!result->accessToken.empty()) {
                session_ = Session{pending->service, pending->appId, scope, std::move(result->accessToken)};
            }
            if (listener_) listener_(result->event);
        };
    });
}

void DesktopSocialClient::request(const GraphRequest& request) {
    if (!session_) return fail({}, SocialFailure::NoLogin, "not logged in");
    HttpRequest call;
    call.method = request.method;
    std::string path = request.path;
    while (!path.empty() && path.front() == '/') path.erase(0, 1);
    std::string base = session_->service.graphBase;
    while (!base.empty() && base.back() == '/') base.pop_back();
    // Slashes are trimmed on both sides so that exactly one joins them: "base/" and "/me" give
    // "base/me".
    call.url = base + "/" + path;
    // A GET has no body, so names and values go into the query and file paths are not used. Other
    // methods send the parts as a multipart form, files included.
    if (request.method == "GET") {
        std::vector<std::pair<std::string, std::string>> query;
        for (const FormPart& p : request.params) query.emplace_back(p.name, p.value);
        if (!query.empty()) call.url = withQuery(call.url, query);
    } else {
        call.multipart = request.params;
    }
    // Sent as a header, which keeps the token out of the address.
    call.headers = {"Authorization: Bearer " + session_->accessToken};
    call.connectTimeoutMs = session_->service.connectTimeoutMs;
    call.timeoutMs = session_->service.requestTimeoutMs;
    net_.post([this, &http = http_, call = std::move(call)](const std::atomic<bool>& stopping) -> NetTasks::Completion {
        auto answer = std::make_shared<HttpResponse>(http.perform(call, stopping));
        return [this, answer] {
            // Dropped before the listener hears of it, so a login it starts in reply cannot reuse
            // the rejected token.
            if (tokenRejected(*answer)) session_.reset();
            if (listener_) listener_(graphEvent(*answer));
        };
    });
}

}  // namespace zorvath::engine
