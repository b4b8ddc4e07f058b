/*
 * Plays the sharing of a win from end to end: a level is won on a game with a real HTTP client,
 * the share button is tapped, and the outcome is read from the dump, the alerts and the requests
 * that a fake service received. WinWithTheServiceAt brings both tests to the same starting point,
 * and the configuration handed to it decides whether the service answers or sits at a dead
 * address. From there RunUntilShared carries the share to its end, with a browser in the first
 * test and none in the second. Both tests finish by answering the alert and leaving the
 * level-complete screen, so a share must never hold the game up.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/net/CurlHttpClient.h"
#include "tests/app/WinRun.h"
#include "tests/social/ShareRun.h"
#include "tests/support/FakeSocialService.h"
#include "tests/support/Multipart.h"
#include "tests/support/TestBrowser.h"

namespace zorvath::testing {
namespace {

constexpr const char* kShared = "Your snapshot has been shared on your Facebook wall. Good job!";
constexpr const char* kNoConnection = "You must be connected to the Internet to share your snapshot!";
// The tests tap this fixed point instead of looking the button up, so a layout that moves the
// share button has to be followed here.
constexpr double kShareX = 480, kShareY = 525;

// The service's addresses as a player writes them into the configuration file.
std::string ConfigurationFile(const Configuration& c) {
    // Only the settings written here reach the game; another one that the service needs must get
    // its own "name = value" line.
    return "facebookSite = " + c.facebookSite + "\nfacebookAuthorizeUrl = " + c.facebookAuthorizeUrl +
           "\nfacebookTokenUrl = " + c.facebookTokenUrl + "\nfacebookGraphUrl = " + c.facebookGraphUrl +
           "\nfacebookAppId = " + c.facebookAppId + "\n";
}

// The level won with the tower, on a game that reaches the network and whose configuration file names the
// service.
void WinWithTheServiceAt(WinRun& run, const Configuration& service) {
    // ASSERT returns from the function it stands in, so this helper has to be void and works on
    // the caller's run.
    run.seedSettings({{levelKey(1), LEVEL_OPEN}});
    run.launch(std::make_unique<engine::CurlHttpClient>(), ConfigurationFile(service));
    // Shows that the configuration text was taken in; without this a share could go to some other
    // address and fail for an unrelated reason.
    ASSERT_EQ(run.app->globals().config.facebookSite, service.facebookSite);
    run.openLevel();
    run.buildTower();
    run.attackUntilTheScreen();
    ASSERT_EQ(run.outcome()["levelWon"], true);
}

// Answered alerts stay in the list, so messages add up over a run: the second test reads
// kNoConnection once after its first try and twice after its second.
std::vector<std::string> AlertMessages(WinRun& run) {
    std::vector<std::string> out;
    for (const auto& a : run.game->alerts().shown()) out.push_back(a.message);
    return out;
}

TEST(ShareScenario, TheShareButtonPostsTheSnapshotOfTheWinAndTellsOnceTheServiceHasIt) {
    FakeSocialService service;
    WinRun run;
    WinWithTheServiceAt(run, service.configuration());
    const std::string snapshot = readFile(run.data.path() / "Documents" / "screenshot.jpg");
    // FF D8 is the JPEG start marker, and the next FF opens the marker that follows it.
    ASSERT_EQ(snapshot.substr(0, 3), "\xFF\xD8\xFF") << "the end of the attack wrote a JPEG";

    run.game->waitMs(600);  // the coins have grown in
    run.tap(kShareX, kShareY);
    EXPECT_EQ(run.dump()["sharing"]["notice"], true);
    // The game waits for the player in the browser: the notice stays, the game runs, the share button starts
    // nothing more.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The service is reached over a real connection, so each frame is paired with a real pause in
    // which the reply can arrive. The deadline turns a reply that never comes into a failure of
    // the assertion below instead of an endless loop.
    while (run.dump()["sharing"]["phase"] != "loggingIn" && std::chrono::steady_clock::now() < deadline) {
        run.game->frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(run.dump()["sharing"], (nlohmann::json{{"phase", "loggingIn"}, {"notice", true}}));
    run.screenshot("scenario-sharing-notice");
    run.tap(kShareX, kShareY);
    // One page opened and one request to "/" after two taps: a second share would have raised
    // these counts.
    EXPECT_EQ(run.game->urls().opened().size(), 1u);
    EXPECT_EQ(service.server.requestsTo("/").size(), 1u);

    TestBrowser browser;
    size_t browsed = 0;
    RunUntilShared(*run.game, run.app->sharing(), &browser, browsed);
    run.game->frames(1);
    run.screenshot("scenario-shared-alert");
    EXPECT_EQ(AlertMessages(run), std::vector<std::string>{kShared});
    EXPECT_EQ(run.game->alerts().shown().at(0).title, "Zorvath");
    EXPECT_EQ(run.dump()["sharing"], (nlohmann::json{{"phase", "idle"}, {"notice", false}}));
    const auto uploads = service.server.requestsTo("/me/photos");
    ASSERT_EQ(uploads.size(), 1u);
    auto parts = parseMultipart(uploads[0]);
    EXPECT_EQ(parts["source"].fileName, "screenshot.jpg");
    // Compared inside EXPECT_TRUE so that a failure prints the sentence and not the raw bytes of
    // two pictures.
    EXPECT_TRUE(parts["source"].value == snapshot) << "the photo posted is not the snapshot of the win";
    EXPECT_EQ(parts["type"].value, "photo");

    // The alert answered, the level-complete screen goes on as before.
    run.game->run("alert 1");
    EXPECT_EQ(run.outcome()["overlay"], "levelComplete");
    run.tap(300, 420);
    run.game->waitMs(500);
    EXPECT_EQ(run.dump()["screen"], "levels");
}

TEST(ShareScenario, WithTheServiceDownThePlayerIsToldAndNoBrowserOpens) {
    Configuration down;
    const std::string nowhere = DeadAddress();
    // All four addresses are the dead one, so no step of a share can find a service.
    down.facebookSite = down.facebookAuthorizeUrl = down.facebookTokenUrl = down.facebookGraphUrl = nowhere;
    WinRun run;
    WinWithTheServiceAt(run, down);

    run.tap(kShareX, kShareY);
    size_t browsed = 0;
    RunUntilShared(*run.game, run.app->sharing(), nullptr, browsed);
    run.game->frames(1);
    run.screenshot("scenario-no-connection-alert");
    EXPECT_EQ(AlertMessages(run), std::vector<std::string>{kNoConnection});
    EXPECT_TRUE(run.game->urls().opened().empty());
    EXPECT_EQ(run.dump()["sharing"]["notice"], false);

    // The player may try again once told, and is told again; the screen still leads on.
    run.game->run("alert 1");
    run.tap(kShareX, kShareY);
    RunUntilShared(*run.game, run.app->sharing(), nullptr, browsed);
    EXPECT_EQ(AlertMessages(run), (std::vector<std::string>{kNoConnection, kNoConnection}));
    run.game->run("alert 1");
    // This tap leads on to building, seen by the active start button, where the first test's tap
    // at 300 goes back to the level list.
    run.tap(660, 420);
    run.game->waitMs(1300);
    EXPECT_TRUE(run.s().toolbar.buttons.startButton.isActive);
}

}  // namespace
}  // namespace zorvath::testing
