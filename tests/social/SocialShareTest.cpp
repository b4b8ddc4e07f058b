/*
 * Drives a whole snapshot share against a local fake of the social service and checks what the
 * player is told, what reached the service and in which order. ShareRun holds the game, the fake
 * service and the browser; a test sets the service's behaviour, calls SharePhotoOnFB and runs
 * frames until the share is done. Alerts, opened pages and recorded requests are compared
 * afterwards. A full share goes through a connection probe, a login page in the browser, a token
 * exchange and the upload, so a request list that stops early shows how far a failed share got.
 */
#include "social/SocialShare.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/net/UrlCodec.h"
#include "engine/runtime/Log.h"
#include "tests/social/ShareRun.h"

namespace zorvath {
namespace {

using testing::FakeSocialService;
using testing::ShareRun;

constexpr const char* kShared = "Your snapshot has been shared on your Facebook wall. Good job!";
constexpr const char* kNoConnection = "You must be connected to the Internet to share your snapshot!";

// Reduces each request to method and path, such as "GET /dialog/oauth". The query is left out
// because it carries values that a test cannot write down in advance, such as the port in the
// redirect address.
std::vector<std::string> paths(const std::vector<testing::FakeRequest>& requests) {
    std::vector<std::string> out;
    for (const auto& r : requests) out.push_back(r.method + " " + r.path);
    return out;
}

// Searches the full contents of each regular file below the folder, subfolders included, and stops
// at the first hit.
bool anyFileHolds(const std::filesystem::path& dir, const std::string& text) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file() && testing::readFile(entry.path()).find(text) != std::string::npos) return true;
    }
    return false;
}

// Pairs a store flavour with the exact message its upload must carry, down to the line breaks.
struct MessageCase {
    bool isAmazon;
    const char* message;
};

class WholeShare : public ::testing::TestWithParam<MessageCase> {};

TEST_P(WholeShare, PostsThePhotoFieldByFieldAndTellsOnlyOnceTheServiceSaysSo) {
    ShareRun run(GetParam().isAmazon);
    // Errors logged by earlier tests in the same process would otherwise be searched for the token
    // below.
    engine::clearLoggedErrors();
    // Debug lines are switched on so that the token search near the end covers the most talkative
    // form of the log as well.
    engine::setDebugLogging(true);
    ::testing::internal::CaptureStderr();

    run.share->SharePhotoOnFB(3);
    // The probe's answer waits for a frame, however fast it comes.
    EXPECT_TRUE(run.share->isSharing());
    // The share is already in its first phase here, before a frame has run, and the notice is up
    // with it.
    EXPECT_EQ(run.t.engine().dump()["sharing"], (nlohmann::json{{"phase", "probing"}, {"notice", true}}));
    EXPECT_TRUE(run.alertMessages().empty());
    run.runUntilDone();
    // Taken once the share is over, while the login it obtained may still be in memory; the dump
    // serves both the idle check and the token search.
    const nlohmann::json dump = run.t.engine().dump();

    const std::string logged = ::testing::internal::GetCapturedStderr();
    engine::setDebugLogging(false);

    EXPECT_EQ(run.alertMessages(), std::vector<std::string>{kShared});
    EXPECT_EQ(run.t.alerts().shown().at(0).title, "Zorvath");
    EXPECT_EQ(run.t.alerts().shown().at(0).buttons, std::vector<std::string>{"Ok"});
    EXPECT_EQ(dump["sharing"], (nlohmann::json{{"phase", "idle"}, {"notice", false}}));

    // The order matters as much as the content: the probe comes before the browser, and the token
    // is fetched before the photo is sent. An extra or repeated request fails the comparison too.
    EXPECT_EQ(paths(run.service.server.requests()),
              (std::vector<std::string>{"GET /", "GET /dialog/oauth", "POST /oauth/access_token", "POST /me/photos"}));

    // The authorisation page the browser opened.
    ASSERT_EQ(run.t.urls().opened().size(), 1u);
    const std::string page = run.t.urls().opened()[0];
    // A match of rfind at position 0 means "starts with". It is an ASSERT because the next step
    // cuts the address at its question mark.
    ASSERT_EQ(page.rfind(run.service.server.url("/dialog/oauth?"), 0), 0u) << page;
    auto query = engine::parseQuery(page.substr(page.find('?') + 1));
    EXPECT_EQ(query["client_id"], FakeSocialService::kAppId);
    EXPECT_EQ(query["scope"], "publish_stream");
    EXPECT_EQ(query["response_type"], "code");
    EXPECT_EQ(query["code_challenge_method"], "S256");
    // The port is left out of the comparison; only the loopback host and the scheme are fixed.
    EXPECT_EQ(query["redirect_uri"].rfind("http://127.0.0.1:", 0), 0u);
    EXPECT_GE(query["state"].size(), 32u);
    const auto pages = run.browser.waitForPages(1);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].status, 200);
    EXPECT_NE(pages[0].body.find("You are logged in."), std::string::npos);

    const auto uploads = run.service.server.requestsTo("/me/photos");
    ASSERT_EQ(uploads.size(), 1u);
    const testing::FakeRequest& upload = uploads[0];
    EXPECT_EQ(upload.method, "POST");
    // Header names are stored in lower case by the fake server, hence "authorization".
    EXPECT_EQ(upload.header("authorization"), std::string("Bearer ") + FakeSocialService::kToken);
    auto parts = testing::parseMultipart(upload);
    // The four parts are message, type, source and actions; a fifth would be a field the service
    // was not meant to get.
    EXPECT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts["message"].value, GetParam().message);
    EXPECT_EQ(parts["type"].value, "photo");
    EXPECT_EQ(parts["source"].fileName, "screenshot.jpg");
    EXPECT_EQ(parts["source"].contentType, "image/jpeg");
    // Compared with == inside EXPECT_TRUE so that a mismatch prints the short message and not two
    // dumps of binary image data.
    EXPECT_TRUE(parts["source"].value == run.picture) << "the picture's bytes changed on the way";
    // Both sides are parsed first, so spacing and the order of the keys do not count, only the
    // values.
    EXPECT_EQ(nlohmann::json::parse(parts["actions"].value),
              nlohmann::json::parse(R"([{"name": "Official Facebook Page", "link": "https://www.facebook.com/ZorvathGame"}])"));

    // The token went to the service and nowhere else.
    const std::string token = FakeSocialService::kToken;
    EXPECT_EQ(dump.dump().find(token), std::string::npos);
    EXPECT_EQ(logged.find(token), std::string::npos);
    for (const auto& e : engine::loggedErrors()) EXPECT_EQ(e.find(token), std::string::npos);
    for (const auto& a : run.alertMessages()) EXPECT_EQ(a.find(token), std::string::npos);
    // Covers whatever the run wrote below its folder, so a login saved to disk would be found
    // here.
    EXPECT_FALSE(anyFileHolds(run.dir.path(), token));
}

// The flag changes the download links alone: the Amazon text has its own store's link, the other
// text has the Google Play and App Store ones. The opening and closing sentences are the same in
// both.
INSTANTIATE_TEST_SUITE_P(
    Stores, WholeShare,
    ::testing::Values(
        MessageCase{false,
                    "I survived a barbarian zorvath assault!\n\n"
                    "Download Zorvath for Android:\nhttps://play.google.com/store/apps/details?id=com.zorvath.full\n\n"
                    "Download Zorvath for iPhone and iPad:\nhttps://apps.apple.com/app/zorvath/id1000000001\n\n"
                    "Barbarians are invading your kingdom! Save your king and queen by building a castle to protect "
                    "them."},
        MessageCase{true,
                    "I survived a barbarian zorvath assault!\n\n"
                    "Download Zorvath for Amazon Appstore:\nhttps://www.amazon.com/gp/mas/dl/android?p=com.zorvath.full\n\n"
                    "Barbarians are invading your kingdom! Save your king and queen by building a castle to protect "
                    "them."}),
    [](const auto& info) { return info.param.isAmazon ? "Amazon" : "OtherStores"; });

// Tries two ways of being offline, each with a fresh ShareRun so that alerts and requests do not
// add up: a site that accepts the request but stays silent, and an address that refuses the
// connection.
TEST(SocialShare, WithoutAConnectionOnlyTheConnectionAlertAndNoBrowser) {
    for (const bool siteHangs : {false, true}) {
        ShareRun run;
        if (siteHangs) {
            run.service.siteHangs = true;  // reached, but the answer never comes: no connection worth the name
        } else {
            // Only the probed site is replaced; the fake server still runs, so its empty request
            // list proves that nothing else was contacted.
            run.globals.config.facebookSite = testing::DeadAddress();
        }
        run.share->SharePhotoOnFB(1);
        run.runUntilDone();
        EXPECT_EQ(run.alertMessages(), std::vector<std::string>{kNoConnection}) << siteHangs;
        EXPECT_TRUE(run.t.urls().opened().empty()) << siteHangs;
        // The fake server records a request before it decides to hang, so the silent site still
        // shows its "GET /", while the dead address leaves no trace.
        EXPECT_EQ(paths(run.service.server.requests()),
                  siteHangs ? std::vector<std::string>{"GET /"} : std::vector<std::string>{});
        EXPECT_FALSE(run.t.engine().dump()["sharing"]["notice"]);
    }
}

// The request list ends at the login page: with no code granted there is no token exchange and no
// upload.
TEST(SocialShare, ARefusedLoginIsToldAndNothingIsSent) {
    ShareRun run;
    run.service.login = FakeSocialService::Login::Refuse;
    run.share->SharePhotoOnFB(1);
    run.runUntilDone();
    EXPECT_EQ(run.alertMessages(),
              std::vector<std::string>{run.failureAlert("the Facebook login was refused or cancelled")});
    EXPECT_EQ(paths(run.service.server.requests()), (std::vector<std::string>{"GET /", "GET /dialog/oauth"}));
}

// The state sent to the login page has to come back unchanged in the redirect. When it differs,
// the game answers the browser with status 400 and drops the share before the code is exchanged.
TEST(SocialShare, ARedirectWithAWrongStateIsRefusedBeforeAnyTokenIsAskedFor) {
    ShareRun run;
    run.service.login = FakeSocialService::Login::ForgeState;
    run.share->SharePhotoOnFB(1);
    run.runUntilDone();
    EXPECT_EQ(run.alertMessages(), std::vector<std::string>{run.failureAlert(
                                       "the answer to the Facebook login did not come from this game")});
    EXPECT_EQ(paths(run.service.server.requests()), (std::vector<std::string>{"GET /", "GET /dialog/oauth"}));
    const auto pages = run.browser.waitForPages(1);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].status, 400);
}

TEST(SocialShare, AnUploadAnsweredWithAnErrorIsNotReportedAsShared) {
    ShareRun run;
    run.service.upload = FakeSocialService::Upload::Error;
    run.share->SharePhotoOnFB(1);
    run.runUntilDone();
    EXPECT_EQ(run.alertMessages(),
              std::vector<std::string>{run.failureAlert("Facebook answered: (#324) Requires upload file")});
    // A failed upload leaves the picture on disk.
    EXPECT_TRUE(std::filesystem::exists(run.screenshotPath()));
}

TEST(SocialShare, AServiceThatNeverAnswersShowsTheNoticeThenFailsWhileTheGameRuns) {
    ShareRun run;
    run.service.upload = FakeSocialService::Upload::Hang;
    int timerRuns = 0;
    run.t.engine().timers().performWithDelay(100, [&timerRuns](int) { ++timerRuns; }, 0);
    run.share->SharePhotoOnFB(1);
    // Counted from here so that frames spent on setting up the run do not help to pass the limit
    // below.
    const auto start = run.t.engine().frameNumber();
    // Until the upload has gone out, the notice stays up and the frames go on.
    while (run.service.server.requestsTo("/me/photos").empty() && run.share->isSharing()) run.runUntilDone(20);
    // The loop above also ends if the share fails early, and this check then tells that case from
    // an upload that is really waiting.
    EXPECT_EQ(run.t.engine().dump()["sharing"], (nlohmann::json{{"phase", "uploading"}, {"notice", true}}));
    run.runUntilDone();
    EXPECT_EQ(run.alertMessages(), std::vector<std::string>{run.failureAlert("Facebook did not answer in time")});
    EXPECT_FALSE(run.share->isSharing());
    // The frames never waited for the network: the timer kept firing throughout.
    EXPECT_GT(run.t.engine().frameNumber() - start, 60u);
    EXPECT_GT(timerRuns, 10);
}

// The browser page opens but nobody completes the login, so no code arrives. The share must end by
// its own time limit, without asking for a token.
TEST(SocialShare, ALoginThatGetsNoAnswerGivesUp) {
    ShareRun run;
    run.playerAnswers = false;
    run.share->SharePhotoOnFB(1);
    run.runUntilDone();
    EXPECT_EQ(run.alertMessages(), std::vector<std::string>{run.failureAlert("the Facebook login got no answer in time")});
    EXPECT_EQ(run.t.urls().opened().size(), 1u);
    EXPECT_TRUE(run.service.server.requestsTo("/oauth/access_token").empty());
}

TEST(SocialShare, NoSecondShareWhileOneIsUnderWayAndTheNextReusesTheLogin) {
    ShareRun run;
    run.share->SharePhotoOnFB(1);
    // One frame passes so that the second call arrives while the first share is in progress.
    run.t.frames(1);
    run.share->SharePhotoOnFB(1);
    run.runUntilDone();
    EXPECT_EQ(run.alertMessages(), std::vector<std::string>{kShared});
    // One probe and one alert for two calls show that the second call was ignored, not queued.
    // This is counted before the next share starts.
    EXPECT_EQ(run.service.server.requestsTo("/").size(), 1u);

    run.share->SharePhotoOnFB(1);
    run.runUntilDone();
    EXPECT_EQ(run.alertMessages(), (std::vector<std::string>{kShared, kShared}));
    // Logged in for the run: the browser opened once.
    EXPECT_EQ(run.t.urls().opened().size(), 1u);
    EXPECT_EQ(run.service.server.requestsTo("/me/photos").size(), 2u);
}

// Three shares on one run: the first logs in, the second has its token rejected, the third
// succeeds. The count of opened pages goes 1, 1, 2: the rejected share fails without reopening the
// browser, but the old login is forgotten, so the next share asks again.
TEST(SocialShare, ATokenTheServiceNoLongerTakesMeansALoginThroughTheBrowserNextTime) {
    ShareRun run;
    run.share->SharePhotoOnFB(1);
    run.runUntilDone();
    run.service.upload = FakeSocialService::Upload::RejectToken;
    run.share->SharePhotoOnFB(1);
    run.runUntilDone();
    EXPECT_EQ(run.alertMessages().back(), run.failureAlert("Facebook answered: Invalid OAuth access token."));
    EXPECT_EQ(run.t.urls().opened().size(), 1u);
    run.service.upload = FakeSocialService::Upload::Accept;
    run.share->SharePhotoOnFB(1);
    run.runUntilDone();
    EXPECT_EQ(run.alertMessages().back(), kShared);
    EXPECT_EQ(run.t.urls().opened().size(), 2u);
}

// Success is the service's documented answer to an upload, the photo's id; any other answer with a 2xx status
// is told as a failure, and an answer without end is cut off, not kept.
TEST(SocialShare, OnlyTheIdOfThePostedPhotoCountsAsShared) {
    // Each row is a way for the service to answer the upload without confirming it, and the reason
    // the player must read in the alert.
    const struct {
        FakeSocialService::Upload upload;
        std::string reason;
    } cases[] = {
        {FakeSocialService::Upload::PortalPage, "Facebook's answer did not confirm the upload"},
        {FakeSocialService::Upload::StrayBytes, "Facebook's answer did not confirm the upload"},
        {FakeSocialService::Upload::NoId, "Facebook's answer did not confirm the upload"},
        {FakeSocialService::Upload::Endless, "Facebook answered: the server's answer was larger than 4 MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        ShareRun run;
        run.service.upload = c.upload;
        run.share->SharePhotoOnFB(1);
        run.runUntilDone();
        EXPECT_EQ(run.alertMessages(), std::vector<std::string>{run.failureAlert(c.reason)});
        // The photo goes out once even though the outcome is unclear, as a second attempt could
        // post it twice.
        EXPECT_EQ(run.service.server.requestsTo("/me/photos").size(), 1u);
    }
}

// A picture of that name that this run did not take (an older one, or anyone's) is never posted.
TEST(SocialShare, APictureThisRunDidNotTakeIsNotPosted) {
    ShareRun run;
    // The file must exist beforehand; otherwise the refusal could be put down to a missing
    // picture, which is a different case.
    ASSERT_TRUE(std::filesystem::is_regular_file(run.screenshotPath()));
    // The next run of the game on the same folder finds the picture the last one took.
    testing::TestEngine next{run.dir.path(), {"PC", "Linux"}, ZORVATH_TEST_ASSETS_DIR,
                             std::make_unique<engine::CurlHttpClient>()};
    // Shares the globals of the first run, and with them its service addresses, so a wrongly sent
    // request would reach the fake server and be seen by the last check.
    social::SocialShare share(next.engine(), run.globals, testing::fastTimeouts());
    share.SharePhotoOnFB(1);
    next.frames(5);
    EXPECT_FALSE(share.isSharing());
    ASSERT_EQ(next.alerts().shown().size(), 1u);
    EXPECT_EQ(next.alerts().shown()[0].message, "Your snapshot could not be shared: no picture of this win could be taken.");
    EXPECT_TRUE(run.service.server.requests().empty());
}

TEST(SocialShare, AMissingSnapshotIsToldAndNothingIsSent) {
    ShareRun run;
    // The run did take a picture, which is now deleted before the share reads it. The share fails
    // before the probe, so the server sees no request at all.
    std::filesystem::remove(run.screenshotPath());
    run.share->SharePhotoOnFB(1);
    run.runUntilDone();
    ASSERT_EQ(run.alertMessages().size(), 1u);
    EXPECT_NE(run.alertMessages()[0].find("the picture \"screenshot.jpg\" is missing"), std::string::npos);
    EXPECT_TRUE(run.service.server.requests().empty());
}

}  // namespace
}  // namespace zorvath
