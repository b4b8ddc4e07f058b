#pragma once

#include <atomic>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "common/Configuration.h"
#include "engine/net/Pkce.h"
#include "engine/net/UrlCodec.h"
#include "tests/support/FakeHttpServer.h"

namespace zorvath::testing {

// A social service on loopback that speaks like the real one: the site, the authorisation page (which sends
// the browser back at once), the token exchange with its PKCE check, and the graph's photo upload.
class FakeSocialService {
public:
    enum class Login { Grant, Refuse, ForgeState };
    // Besides the service's own answers, what a captive portal or a broken proxy gives with a 200.
    enum class Upload { Accept, Error, Hang, RejectToken, PortalPage, StrayBytes, NoId, Endless };

    static constexpr const char* kAppId = "4242";
    static constexpr const char* kCode = "code-from-the-service";
    static constexpr const char* kToken = "EAAB-secret-token-9f2c71";

    // Atomic, so a test may change a switch while requests are being answered; it is read anew for
    // every request.
    std::atomic<Login> login{Login::Grant};
    std::atomic<Upload> upload{Upload::Accept};
    std::atomic<bool> siteHangs{false};

    // The game's configuration pointed at this service.
    Configuration configuration() const {
        Configuration c;
        c.facebookSite = server.url("/");
        c.facebookAuthorizeUrl = server.url("/dialog/oauth");
        c.facebookTokenUrl = server.url("/oauth/access_token");
        c.facebookGraphUrl = server.url("");
        c.facebookAppId = kAppId;
        return c;
    }

    FakeHttpServer server{[this](const FakeRequest& r) { return answer(r); }};

private:
    static FakeAnswer json(int status, const nlohmann::json& body) { return {status, body.dump()}; }
    static FakeAnswer never() {
        FakeAnswer answer;
        answer.hang = true;
        return answer;
    }

    // Only the path picks the answer; the request method is not looked at. The authorisation reads
    // its parameters from the query, the exchange from the form body.
    FakeAnswer answer(const FakeRequest& r) {
        if (r.path == "/") return siteHangs ? never() : FakeAnswer{200, "<html>the service</html>", "text/html"};
        if (r.path == "/dialog/oauth") return authorise(engine::parseQuery(r.query));
        if (r.path == "/oauth/access_token") return exchange(engine::parseQuery(r.body));
        if (r.path == "/me/photos") return photos(r);
        return json(404, {{"error", {{"message", "Unknown path"}}}});
    }

    // The map is a copy because `[]` inserts an empty string for a missing parameter.
    FakeAnswer authorise(std::map<std::string, std::string> q) {
        {
            std::lock_guard lock(mutex_);
            // Only the latest authorisation is remembered; a second one replaces the pair that the
            // exchange checks.
            challenge_ = q["code_challenge"];
            redirect_ = q["redirect_uri"];
        }
        std::string back = q["redirect_uri"] + "?";
        switch (login.load()) {
            // The state is encoded so that a `&` or `=` inside it does not split the query on the
            // way back.
            case Login::Grant: back += "code=" + std::string(kCode) + "&state=" + engine::percentEncode(q["state"]); break;
            case Login::Refuse:
                back += "error=access_denied&error_reason=user_denied&error_description=Permissions+error&state=" +
                        engine::percentEncode(q["state"]);
                break;
            case Login::ForgeState: back += "code=" + std::string(kCode) + "&state=forged-by-another-page"; break;
        }
        return {302, "", "text/html", {"Location: " + back}};
    }

    FakeAnswer exchange(std::map<std::string, std::string> q) {
        std::lock_guard lock(mutex_);
        const bool valid = q["grant_type"] == "authorization_code" && q["code"] == kCode && q["client_id"] == kAppId &&
                           q["redirect_uri"] == redirect_ && engine::codeChallenge(q["code_verifier"]) == challenge_;
        if (!valid) return json(400, {{"error", "invalid_grant"}, {"error_description", "The code does not match"}});
        return json(200, {{"access_token", kToken}, {"token_type", "bearer"}, {"expires_in", 5183944}});
    }

    FakeAnswer photos(const FakeRequest& r) {
        if (r.header("authorization") != std::string("Bearer ") + kToken || upload == Upload::RejectToken) {
            return json(401, {{"error", {{"message", "Invalid OAuth access token."}, {"code", 190}}}});
        }
        switch (upload.load()) {
            case Upload::Accept: return json(200, {{"id", "10150"}, {"post_id", "77_10150"}});
            case Upload::Error:
                return json(400, {{"error",
                                   {{"message", "(#324) Requires upload file"}, {"type", "OAuthException"}, {"code", 324}}}});
            case Upload::PortalPage: return {200, "<html><body>Sign in to the hotel's Wi-Fi</body></html>", "text/html"};
            case Upload::StrayBytes: {
                std::string bytes;
                for (int i = 0; i < 2000; ++i) bytes += static_cast<char>((i * 131 + 7) & 0xFF);
                return {200, bytes, "application/octet-stream"};
            }
            case Upload::NoId: return json(200, {{"success", true}});
            case Upload::Endless: {
                FakeAnswer flood{200, "{\"id\": \"" + std::string(65536, '1')};
                flood.endless = true;
                return flood;
            }
            case Upload::Hang:
            case Upload::RejectToken: break;
        }
        return never();
    }

    std::mutex mutex_;
    std::string challenge_;
    std::string redirect_;
};

}  // namespace zorvath::testing
