/*
 * Tests the local listener that receives the browser's return from a login. A test opens it,
 * visits its address with TestBrowser or with curl, and calls wait, which gives the matching
 * visit, or nothing once the time runs out or the stopping flag is set. A visit that wait hands
 * over gets its page from the caller through answer, so the tests call that before they look for
 * the page. Visits that do not fit are answered by the listener itself, with 404 for another path
 * and 400 for another method.
 */
#include "engine/net/LoopbackRedirect.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "tests/support/TestBrowser.h"

namespace zorvath::engine {
namespace {

TEST(LoopbackRedirect, WaitsOnLoopbackForTheCallbackAndTurnsOtherVisitsAway) {
    std::string error;
    const auto redirect = LoopbackRedirect::open(error);
    ASSERT_TRUE(redirect) << error;
    const std::string uri = redirect->redirectUri();
    ASSERT_EQ(uri.rfind("http://127.0.0.1:", 0), 0u);
    ASSERT_EQ(uri.substr(uri.size() - 9), "/callback");
    const std::string origin = uri.substr(0, uri.size() - 9);

    testing::TestBrowser browser;
    const std::atomic<bool> stopping{false};
    // Another page of the same address is turned away, and the waiting goes on to its end.
    browser.visit(origin + "/favicon.ico");
    EXPECT_FALSE(redirect->wait(2000, stopping));
    ASSERT_EQ(browser.waitForPages(1).size(), 1u);
    EXPECT_EQ(browser.pages()[0].status, 404);

    browser.visit(uri + "?code=a%20b&state=s1");
    // This is the second wait on the same listener: running out of time does not close it.
    const auto visit = redirect->wait(10000, stopping);
    ASSERT_TRUE(visit);
    EXPECT_EQ(visit->query(), (std::map<std::string, std::string>{{"code", "a b"}, {"state", "s1"}}));
    visit->answer(200, "Done.");
    ASSERT_EQ(browser.waitForPages(2).size(), 2u);
    EXPECT_EQ(browser.pages()[1].status, 200);
    EXPECT_NE(browser.pages()[1].body.find("Done."), std::string::npos);
}

// The status of a request other than a GET, sent and answered at once.
long statusOfA(const char* method, const std::string& url) {
    // CURLOPT_POSTFIELDS gives the request a body, and CURLOPT_CUSTOMREQUEST only replaces the
    // method's name. A failed exchange returns 0, which no server sends as a status.
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, "code=forged");
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 10000L);
    // The plus turns the lambda into a plain function pointer, which the variadic curl_easy_setopt
    // needs. The callback must return the number of bytes it was given, or curl treats the
    // transfer as failed; without a callback the body would go to standard output.
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, +[](char*, size_t s, size_t n, void*) { return s * n; });
    long status = 0;
    if (curl_easy_perform(curl) == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    return status;
}

TEST(LoopbackRedirect, OnlyAGetOfTheCallbackIsTheAnswerAndItsValuesStayWhole) {
    std::string error;
    const auto redirect = LoopbackRedirect::open(error);
    ASSERT_TRUE(redirect) << error;
    const std::atomic<bool> stopping{false};
    for (const char* method : {"POST", "PUT", "DELETE"}) {
        // No wait is running while statusOfA blocks, so the refusal cannot depend on the caller's
        // thread.
        EXPECT_EQ(statusOfA(method, redirect->redirectUri()), 400) << method;
    }
    EXPECT_FALSE(redirect->wait(100, stopping));

    testing::TestBrowser browser;
    // The name ends at the first equals sign, so "a=b%3D" decodes to "a=b=". Of the two states the
    // last one wins, and flag, which has no equals sign, gets an empty value.
    browser.visit(redirect->redirectUri() + "?code=a=b%3D&state=s%2Bt+u&state=last&flag");
    const auto visit = redirect->wait(10000, stopping);
    ASSERT_TRUE(visit);
    EXPECT_EQ(visit->query(),
              (std::map<std::string, std::string>{{"code", "a=b="}, {"state", "last"}, {"flag", ""}}));
    visit->answer(400, "Refused.");
    ASSERT_EQ(browser.waitForPages(1).size(), 1u);
    EXPECT_EQ(browser.pages()[0].status, 400);
    EXPECT_NE(browser.pages()[0].body.find("Refused."), std::string::npos);
}

TEST(LoopbackRedirect, GivesUpAfterItsTimeOrWhenTheGameStops) {
    std::string error;
    const auto redirect = LoopbackRedirect::open(error);
    ASSERT_TRUE(redirect);
    std::atomic<bool> stopping{false};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(redirect->wait(150, stopping));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
    stopping = true;
    const auto stopped = std::chrono::steady_clock::now();
    // The flag is already set when the wait begins, so it has to be looked at before or during the
    // wait, not only after the full minute.
    EXPECT_FALSE(redirect->wait(60000, stopping));
    EXPECT_LT(std::chrono::steady_clock::now() - stopped, std::chrono::seconds(1));
}

// A login that fails before anyone waits (no browser could be opened) closes its listener at once. The
// closing runs on a thread of its own so that a hang fails the test instead of stalling the suite.
TEST(LoopbackRedirect, ClosesAtOnceWhenNobodyWaited) {
    // The promise is shared with the detached thread because that thread can outlive this function
    // when the assertion below fails.
    auto closed = std::make_shared<std::promise<void>>();
    std::future<void> allClosed = closed->get_future();
    std::thread([closed] {
        for (int i = 0; i < 50; ++i) {
            std::string error;
            // The result is not kept, so each listener is destroyed in the statement that opened
            // it.
            LoopbackRedirect::open(error);
        }
        closed->set_value();
    }).detach();
    ASSERT_EQ(allClosed.wait_for(std::chrono::seconds(20)), std::future_status::ready);
}

}  // namespace
}  // namespace zorvath::engine
