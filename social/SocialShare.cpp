/*
 * Carries one share at a time through phase_: probing the site, logging in, uploading, and back to
 * idle. Each step starts asynchronous work and returns; the answer to it starts the next step or
 * ends the share with an alert. Finish() is the one way back to idle and also hides the notice, so
 * each ending has to call it. The callbacks hold a weak pointer to alive_ and do nothing once this
 * object is destroyed.
 */
#include "social/SocialShare.h"

#include <filesystem>

#include "social/ShareMessage.h"

namespace zorvath::social {

using engine::SocialEvent;
using engine::SocialFailure;

namespace {

constexpr const char* kTitle = "Zorvath";
constexpr const char* kNoConnection = "You must be connected to the Internet to share your snapshot!";
constexpr const char* kShared = "Your snapshot has been shared on your Facebook wall. Good job!";

// The names are indexed by the Phase enum's values without a range check, so a new phase needs its
// name at the same position here.
const char* phaseName(int phase) {
    static constexpr const char* kNames[] = {"idle", "probing", "loggingIn", "uploading"};
    return kNames[phase];
}

// Why a login or an upload failed, in the player's words.
std::string failureReason(const SocialEvent& event) {
    // The service's own words are added in brackets: a refusal with the response "denied" reads
    // "the Facebook login was refused (denied)".
    const std::string detail = event.response.empty() ? "" : " (" + event.response + ")";
    switch (event.failure) {
        case SocialFailure::NoConnection: return "Facebook could not be reached";
        case SocialFailure::TimedOut: return "Facebook did not answer in time";
        case SocialFailure::Refused: return "the Facebook login was refused" + detail;
        case SocialFailure::Cancelled: return "the Facebook login was refused or cancelled";
        case SocialFailure::NoAnswer: return "the Facebook login got no answer in time";
        case SocialFailure::NoLogin: return "the Facebook login could not be started" + detail;
        case SocialFailure::WrongState: return "the answer to the Facebook login did not come from this game";
        case SocialFailure::ServiceError:
            return event.response.empty() ? "Facebook answered with an error" : "Facebook answered: " + event.response;
        case SocialFailure::None: break;
    }
    return "something went wrong";
}

// The id of the posted item, in an answer such as {"id": "10150", "post_id": "..."}.
bool PostedId(const std::string& answer) {
    // With exceptions turned off, text that is not JSON, such as an HTML page, gives a discarded
    // value, which is not an object and so counts as not posted.
    const nlohmann::json body = nlohmann::json::parse(answer, nullptr, false);
    if (!body.is_object() || !body.contains("id")) return false;
    const nlohmann::json& id = body["id"];
    // "10150" and 10150 both pass; an empty string, a negative number, a fraction or null does
    // not.
    return (id.is_string() && !id.get<std::string>().empty()) || id.is_number_unsigned();
}

}  // namespace

SocialShare::SocialShare(engine::Engine& engine, const Globals& globals, ShareTimeouts timeouts)
    : engine_(engine), globals_(globals), timeouts_(timeouts), notice_(engine), scope_(engine) {
    // scope_ is the last member and so is destroyed first, while the phase and the notice that
    // toJson() reads still exist.
    scope_.addDumpSection("sharing", [this] { return toJson(); });
}

std::string SocialShare::screenshotPath() const {
    return (std::filesystem::path(engine_.paths().documentsDir) / SNAPSHOT_FILE).string();
}

void SocialShare::SharePhotoOnFB(int /*level*/) {
    if (isSharing()) return;
    // Only the picture this win's end took is posted: an older one, or anyone's file of that name, never.
    std::error_code ec;
    // Two separate checks: the picture must have been taken during this run, and it must still be
    // on disk.
    if (!engine_.capturedThisRun(SNAPSHOT_FILE)) {
        engine_.alerts().show(kTitle, "Your snapshot could not be shared: no picture of this win could be taken.",
                              {"Ok"}, {});
        return;
    }
    // With ec the check does not throw: a folder that cannot be read counts as a missing picture.
    if (!std::filesystem::is_regular_file(screenshotPath(), ec)) {
        engine_.alerts().show(kTitle, "Your snapshot could not be shared: the picture \"" + std::string(SNAPSHOT_FILE) +
                                          "\" is missing from the folder " + engine_.paths().documentsDir + ".",
                              {"Ok"}, {});
        return;
    }
    // Set before the work is posted, so that a second press of the button is turned away from here
    // on.
    phase_ = Phase::Probing;
    notice_.show();
    engine::HttpRequest probe;
    probe.url = globals_.config.facebookSite;
    probe.connectTimeoutMs = timeouts_.probeConnectMs;
    probe.timeoutMs = timeouts_.probeMs;
    // The outer function runs off the frame loop and uses just its own copy of the request and the
    // HTTP client. It returns the completion, which runs between frames, and this object is
    // touched there alone, after the check that it still exists.
    engine_.net().post([&http = engine_.http(), probe, alive = std::weak_ptr<int>(alive_),
                        this](const std::atomic<bool>& stopping) -> engine::NetTasks::Completion {
        const bool reached = http.perform(probe, stopping).reached;
        return [alive, this, reached] {
            if (!alive.expired()) ProbeAnswered(reached);
        };
    });
}

void SocialShare::ProbeAnswered(bool reached) {
    if (!reached) {
        Finish();
        engine_.alerts().show(kTitle, kNoConnection, {"Ok"}, {});
        return;
    }
    phase_ = Phase::LoggingIn;
    const Configuration& config = globals_.config;
    const engine::SocialService service{config.facebookAuthorizeUrl, config.facebookTokenUrl,
                                        config.facebookGraphUrl,      timeouts_.loginMs,
                                        timeouts_.connectMs,          timeouts_.uploadMs};
    // This listener stays in use after the login: the answer to the upload comes through it too.
    engine_.social().login(service, config.facebookAppId, {"publish_stream"},
                           [alive = std::weak_ptr<int>(alive_), this](const SocialEvent& event) {
                               if (!alive.expired()) SharePhotoOnFBListener(event);
                           });
}

// Each kind of event counts in its own phase alone, so a late or repeated answer cannot start a
// second upload or show a second alert.
void SocialShare::SharePhotoOnFBListener(const SocialEvent& event) {
    if (event.type == "session") {
        if (phase_ != Phase::LoggingIn) return;
        // Any session outcome other than "login" ends the share as a failure.
        if (event.phase == "login") return Upload();
        Finish();
        ShowFailure(failureReason(event));
    } else if (event.type == "request") {
        if (phase_ != Phase::Uploading) return;
        // The share ends before the answer is judged, so success and both failures leave it idle
        // and ready for another try.
        Finish();
        // Only the service's own word that the photo is up counts as shared: its answer to an upload is the
        // posted photo's id. Anything else (a portal's page, stray bytes, an empty answer) did not post it.
        if (event.isError) return ShowFailure(failureReason(event));
        if (!PostedId(event.response)) return ShowFailure("Facebook's answer did not confirm the upload");
        engine_.alerts().show(kTitle, kShared, {"Ok"}, {});
    }
}

void SocialShare::Upload() {
    // Set before the request goes out, because the listener drops request events that arrive in
    // any other phase.
    phase_ = Phase::Uploading;
    engine::GraphRequest upload;
    upload.path = "me/photos";
    upload.method = "POST";
    // Each entry is a name, a text value, a file path and a content type; the picture fills the
    // last two and leaves the text empty.
    upload.params = {{"message", ShareMessage(globals_.config, globals_.isAmazon), {}, {}},
                     {"type", "photo", {}, {}},
                     {"source", {}, screenshotPath(), "image/jpeg"},
                     {"actions", ShareActions(globals_.config), {}, {}}};
    engine_.social().request(upload);
}

void SocialShare::Finish() {
    phase_ = Phase::Idle;
    notice_.hide();
}

// The folder on a line of its own, so that a long path is not broken inside a word.
void SocialShare::ShowFailure(const std::string& reason) {
    engine_.alerts().show(kTitle,
                          "Your snapshot could not be shared: " + reason + ".\nThe picture \"" +
                              std::string(SNAPSHOT_FILE) + "\" is kept in\n" + engine_.paths().documentsDir,
                          {"Ok"}, {});
}

nlohmann::json SocialShare::toJson() const {
    return {{"phase", phaseName(static_cast<int>(phase_))}, {"notice", notice_.shown()}};
}

}  // namespace zorvath::social
