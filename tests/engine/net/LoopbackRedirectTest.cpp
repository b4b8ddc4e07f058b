/*
 * Plays a browser's part against LoopbackRedirect, which listens on the local machine for one
 * callback. `open` gives the address, `wait` blocks until the callback is visited, the time is up
 * or the flag is set, and the visit it returns must be answered before the browser gets its page.
 * The test browser makes its visits in the background and collects the pages.
 */
#include "engine/net/LoopbackRedirect.h"

#include <gtest/gtest.h>

#include <thread>

#include "tests/support/TestBrowser.h"

namespace zorvath::engine {
namespace {

TEST(LoopbackRedirect, WaitsOnLoopbackForTheCallbackAndTurnsOtherVisitsAway) {
    std::string error;
    const auto redirect = LoopbackRedirect::open(error);
    ASSERT_TRUE(redirect) << error;
    const std::string uri = redirect->redirectUri();
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the address.
    ASSERT_EQ(uri.rfind("http://127.0.0.1:", 0), 0u);
    ASSERT_EQ(uri.substr(uri.size() - 9), "/callback");
    // "/callback" has nine characters; without them the rest is the scheme, host and port.
    const std::string origin = uri.substr(0, uri.size() - 9);

    testing::TestBrowser browser;
    const std::atomic<bool> stopping{false};
    // Another page of the same address is turned away, and the waiting goes on to its end.
    browser.visit(origin + "/favicon.ico");
    // The stray visit is answered 404 from inside this wait, which still runs its full two seconds
    // and returns nothing.
    EXPECT_FALSE(redirect->wait(2000, stopping));
    ASSERT_EQ(browser.waitForPages(1).size(), 1u);
    EXPECT_EQ(browser.pages()[0].status, 404);

    browser.visit(uri + "?code=a%20b&state=s1");
    const auto visit = redirect->wait(10000, stopping);
    ASSERT_TRUE(visit);
    // The query arrives already decoded: a%20b has become "a b".
    EXPECT_EQ(visit->query(), (std::map<std::string, std::string>{{"code", "a b"}, {"state", "s1"}}));
    visit->answer(200, "Done.");
    ASSERT_EQ(browser.waitForPages(2).size(), 2u);
    EXPECT_EQ(browser.pages()[1].status, 200);
    EXPECT_NE(browser.pages()[1].body.find("Done."), std::string::npos);
}

TEST(LoopbackRedirect, GivesUpAfterItsTimeOrWhenTheGameStops) {
    std::string error;
    const auto redirect = LoopbackRedirect::open(error);
    ASSERT_TRUE(redirect);
    std::atomic<bool> stopping{false};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(redirect->wait(150, stopping));
    // A lower bound, since a wait that gave up early could miss a callback still to come.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
    stopping = true;
    const auto stopped = std::chrono::steady_clock::now();
    // The flag is already set on entry, so the wait must notice it rather than sleep through its
    // minute.
    EXPECT_FALSE(redirect->wait(60000, stopping));
    EXPECT_LT(std::chrono::steady_clock::now() - stopped, std::chrono::seconds(1));
}

}  // namespace
}  // namespace zorvath::engine
