/*
 * Starts real child processes to check that links reach a program unchanged and that failures are
 * told later. spawnProcess() gives a pid or an error, and DesktopUrlOpener builds on the same
 * idea: open() says whether the program started, while update() collects ended programs and
 * reports links that did not open. Harmless commands such as touch, true and false stand in for a
 * browser. Since children run on their own time, results are polled for. RecordingUrlOpener just
 * keeps the links for inspection.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/system/DesktopUrlOpener.h"
#include "engine/system/RecordingUrlOpener.h"
#include "engine/system/Spawn.h"
#include "tests/support/TempDir.h"

namespace zorvath::engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Characters a shell would act on: if any shell came between, the file would get another name or none.
const std::string kAwkwardName = "a link with spaces 'single' \"double\" $HOME `id` ; | & * ?x=1&y=2";

// Polls for up to about five seconds, 500 waits of 10 ms, and checks once more after the last
// wait. The condition runs on every round, so it may also do work, such as calling update().
template <typename Condition>
bool eventually(Condition condition) {
    for (int i = 0; i < 500; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return condition();
}

TEST(Spawn, ArgumentsArriveExactlyAsGiven) {
    zorvath::testing::TempDir dir;
    const std::filesystem::path target = dir / kAwkwardName;
    const Spawned child = spawnProcess({"touch", target.string()});
    ASSERT_GT(child.pid, 0) << child.error;
    int status = -1;
    // The caller owns the child and has to wait for it; after that touch has finished, so the
    // folder can be checked without polling.
    ASSERT_EQ(waitpid(child.pid, &status, 0), child.pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(std::filesystem::exists(target));
    // Had the name been split at its spaces, touch would have made several files instead of one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(Spawn, AMissingProgramIsAMessageNamingIt) {
    const Spawned child = spawnProcess({"zorvath-no-such-program", "x"});
    // The failed start is known to the caller right away, so there is no child to wait for.
    EXPECT_EQ(child.pid, -1);
    EXPECT_THAT(child.error, HasSubstr("zorvath-no-such-program"));
}


TEST(DesktopUrlOpener, HandsTheLinkToTheProgramAsOneArgument) {
    zorvath::testing::TempDir dir;
    const std::filesystem::path target = dir / kAwkwardName;
    DesktopUrlOpener opener("touch");
    EXPECT_TRUE(opener.open(target.string()));
    EXPECT_TRUE(eventually([&] { return std::filesystem::exists(target); }));

    std::vector<std::string> failed;
    opener.setFailureListener([&](const std::string& url) { failed.push_back(url); });
    for (int i = 0; i < 50; ++i) opener.update();
    EXPECT_TRUE(failed.empty());
}

// No program, or a program that fails (xdg-open without a browser): the link is reported as not opened, on
// a later update, and the ended program is waited for so that it lingers as no zombie.
TEST(DesktopUrlOpener, ALinkThatDoesNotOpenIsReportedOnALaterUpdate) {
    struct Case {
        const char* program;
        bool started;
    };
    // The first program cannot start, so open() returns false; the second starts and exits with 1,
    // so open() returns true. Both must end in the same single report and one log line naming the
    // link.
    for (const Case& c : {Case{"zorvath-no-such-program", false}, Case{"false", true}}) {
        SCOPED_TRACE(c.program);
        std::vector<std::string> log, failed;
        DesktopUrlOpener opener(c.program, [&](const std::string& line) { log.push_back(line); });
        opener.setFailureListener([&](const std::string& url) { failed.push_back(url); });
        EXPECT_EQ(opener.open("https://example.org/"), c.started);
        // Even when the start fails, the listener is not called from inside open().
        EXPECT_TRUE(failed.empty());
        EXPECT_TRUE(eventually([&] {
            opener.update();
            return !failed.empty();
        }));
        EXPECT_THAT(failed, ElementsAre("https://example.org/"));
        EXPECT_THAT(log, ElementsAre(HasSubstr("https://example.org/")));
    }
    // What succeeds is never reported, and is waited for too.
    std::vector<std::string> failed;
    DesktopUrlOpener opener("true");
    opener.setFailureListener([&](const std::string& url) { failed.push_back(url); });
    ASSERT_TRUE(opener.open("https://example.org/"));
    // Linux lists here the children of the main thread, whose thread id equals the process id. An
    // ended child stays listed until it is waited for, so an empty file means no zombie is left. A
    // child left over from an earlier test in the same process would keep it filled too.
    const std::string children = "/proc/" + std::to_string(getpid()) + "/task/" + std::to_string(getpid()) + "/children";
    EXPECT_TRUE(eventually([&] {
        opener.update();
        return zorvath::testing::readFile(children).empty();
    })) << "still a zombie";
    EXPECT_TRUE(failed.empty());
}

TEST(RecordingUrlOpener, KeepsEveryLinkInOrder) {
    RecordingUrlOpener opener;
    opener.open("https://play.google.com/store/apps/details?id=a");
    opener.open("https://www.facebook.com/zorvath");
    // The links are there as soon as open() returns, without an update().
    EXPECT_THAT(opener.opened(),
                ElementsAre("https://play.google.com/store/apps/details?id=a", "https://www.facebook.com/zorvath"));
    EXPECT_EQ(opener.toJson().size(), 2u);
}

}  // namespace
}  // namespace zorvath::engine
