/*
 * Runs CurlHttpClient against a local fake server and checks both ends of an exchange: what the
 * server received and what the caller got back. Each perform call blocks until its exchange has
 * ended, so the server's recorded requests stand in the order of the calls. An answer counts as
 * reached whatever its status; a failed exchange is not reached and is told apart by timedOut and
 * the error text; an answer over the byte limit is reached but loses its body. The cancel flag is
 * passed by reference, so another thread can raise it while perform waits.
 */
#include "engine/net/CurlHttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/net/UrlCodec.h"
#include "tests/support/FakeHttpServer.h"
#include "tests/support/Multipart.h"
#include "tests/support/TempDir.h"

namespace zorvath::engine {
namespace {

using testing::FakeAnswer;
using testing::FakeHttpServer;
using testing::FakeRequest;

TEST(CurlHttpClient, SendsFormsAndMultipartFilesByteForByte) {
    FakeHttpServer server([](const FakeRequest& r) { return FakeAnswer{r.path == "/missing" ? 404 : 201, "answer"}; });
    testing::TempDir dir;
    // The length of 8 carries the bytes past the NUL, where a plain C string would end, and stops
    // after the second carriage return. A line break followed by two dashes also looks like the
    // start of a multipart boundary, so the content must not be searched or rewritten on its way.
    const std::string bytes = std::string("\xFF\xD8\0\r\n--\r\n", 8) + std::string(5000, '\x7F');
    testing::writeFile(dir / "picture.jpg", bytes);
    CurlHttpClient http;
    const std::atomic<bool> cancel{false};

    HttpRequest form;
    form.method = "POST";
    form.url = server.url("/token");
    form.form = {{"code", "a b&c"}, {"verifier", "x=y"}};
    const HttpResponse formAnswer = http.perform(form, cancel);
    EXPECT_TRUE(formAnswer.reached);
    EXPECT_EQ(formAnswer.status, 201);
    EXPECT_EQ(formAnswer.body, "answer");

    HttpRequest upload;
    upload.method = "POST";
    upload.url = server.url("/upload");
    upload.headers = {"Authorization: Bearer abc"};
    // A part is given as name, value, file path and content type. The first part is sent from its
    // value, the second is read from the file.
    upload.multipart = {{"message", "two\nlines", {}, {}}, {"source", {}, (dir / "picture.jpg").string(), "image/jpeg"}};
    EXPECT_EQ(http.perform(upload, cancel).status, 201);

    // The method is left at its default, which the last check of this test expects to be GET.
    HttpRequest missing;
    missing.url = server.url("/missing");
    const HttpResponse notFound = http.perform(missing, cancel);
    EXPECT_TRUE(notFound.reached) << "an error status is still an answer";
    EXPECT_EQ(notFound.status, 404);

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].header("content-type"), "application/x-www-form-urlencoded");
    // The body is compared after decoding, so the test holds whether the space was sent as a plus
    // or as %20. The ampersand and the equals sign inside the values must have been escaped, or
    // the fields would split in the wrong places.
    EXPECT_EQ(parseQuery(requests[0].body), (std::map<std::string, std::string>{{"code", "a b&c"}, {"verifier", "x=y"}}));
    EXPECT_EQ(requests[1].header("authorization"), "Bearer abc");
    auto parts = testing::parseMultipart(requests[1]);
    EXPECT_EQ(parts["message"].value, "two\nlines");
    // The server is told the bare file name, not the directory it came from.
    EXPECT_EQ(parts["source"].fileName, "picture.jpg");
    EXPECT_EQ(parts["source"].contentType, "image/jpeg");
    EXPECT_TRUE(parts["source"].value == bytes);
    EXPECT_EQ(requests[2].method, "GET");
}

// An answer is kept up to its limit and no further: one that goes on is cut off, not stored, and said so.
TEST(CurlHttpClient, AnAnswerBeyondItsLimitIsCutOffAndTold) {
    FakeHttpServer server([](const FakeRequest& r) {
        // The path picks the size: 1000 bytes meets the limit set below exactly, 1001 is the
        // smallest answer that breaks it.
        FakeAnswer answer{200, std::string(r.path == "/exact" ? 1000 : 1001, 'a')};
        if (r.path == "/endless") {
            answer.body = std::string(65536, 'z');
            answer.endless = true;
        }
        return answer;
    });
    CurlHttpClient http;
    std::atomic<bool> cancel{false};
    HttpRequest request;
    request.answerLimitBytes = 1000;
    request.url = server.url("/exact");
    const HttpResponse exact = http.perform(request, cancel);
    EXPECT_TRUE(exact.reached);
    EXPECT_EQ(exact.error, "");
    EXPECT_EQ(exact.body, std::string(1000, 'a'));

    for (const char* path : {"/over", "/endless"}) {
        SCOPED_TRACE(path);
        request.url = server.url(path);
        const HttpResponse over = http.perform(request, cancel);
        EXPECT_TRUE(over.reached);
        EXPECT_EQ(over.status, 200);
        // The status alone does not tell a whole answer from a cut one: it stays 200 in both
        // cases, and a caller has to look at error.
        EXPECT_EQ(over.body, "");
        EXPECT_EQ(over.error, "the server's answer was larger than 1000 bytes");
    }
}

TEST(CurlHttpClient, NoServerATimeoutAndACancelAreToldApart) {
    FakeHttpServer server([](const FakeRequest&) {
        FakeAnswer never;
        never.hang = true;
        return never;
    });
    CurlHttpClient http;
    std::atomic<bool> cancel{false};

    HttpRequest nowhere;
    // The test counts on nothing listening at port 1 of the loopback address. The connection is
    // then turned down at once, so timedOut stays false.
    nowhere.url = "http://127.0.0.1:1/";
    const HttpResponse unreachable = http.perform(nowhere, cancel);
    EXPECT_FALSE(unreachable.reached);
    EXPECT_FALSE(unreachable.timedOut);
    EXPECT_EQ(unreachable.error, "the server could not be reached");

    HttpRequest slow;
    slow.url = server.url("/");
    slow.timeoutMs = 300;
    const auto start = std::chrono::steady_clock::now();
    const HttpResponse late = http.perform(slow, cancel);
    EXPECT_FALSE(late.reached);
    EXPECT_TRUE(late.timedOut);
    EXPECT_EQ(late.error, "the server did not answer in time");
    // The bound is wide beside the 300 ms timeout, so a busy machine does not fail the test, yet a
    // call that ignored the timeout would.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

    // With a minute to spare, only the flag raised after about 200 ms can end the call early. If
    // the flag went unnoticed, the call would run into its timeout and timedOut would be true.
    slow.timeoutMs = 60000;
    std::thread stopper([&cancel] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        cancel = true;
    });
    const HttpResponse abandoned = http.perform(slow, cancel);
    // A std::thread must be joined before it is destroyed, or the program is terminated.
    stopper.join();
    EXPECT_FALSE(abandoned.reached);
    EXPECT_FALSE(abandoned.timedOut);
    EXPECT_EQ(abandoned.error, "the exchange was abandoned");
}

TEST(CurlHttpClient, AnHttpsAddressIsRefusedWhenThePeerCannotBeVerified) {
    // A server that speaks plain HTTP where TLS is expected: no certificate, so no exchange.
    FakeHttpServer server([](const FakeRequest&) { return FakeAnswer{200, "plain"}; });
    CurlHttpClient http;
    const std::atomic<bool> cancel{false};
    HttpRequest secure;
    // Keeps the server's port and changes only the scheme. The prefix has 17 characters, so an
    // address ending in :4000 leaves "4000".
    secure.url = "https://127.0.0.1:" + server.url("").substr(std::string("http://127.0.0.1:").size());
    secure.timeoutMs = 3000;
    const HttpResponse answer = http.perform(secure, cancel);
    EXPECT_FALSE(answer.reached);
    EXPECT_TRUE(answer.body.empty());
}

}  // namespace
}  // namespace zorvath::engine
