/*
 * Tests the queue that runs network jobs away from the main thread and brings their results back
 * to it. A job passed to post runs first and returns a completion; the completion waits until the
 * main thread calls update, which runs what is ready in order. The tests cover the threaded mode,
 * the mode that runs jobs inside post, and shutdown, after which pending completions are dropped.
 */
#include "engine/net/NetTasks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace zorvath::engine {
namespace {

// Pumps update until no work is left. The ten-second deadline lets a stuck job fail the caller's
// checks instead of looping forever.
void updateUntilIdle(NetTasks& tasks) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!tasks.idle() && std::chrono::steady_clock::now() < deadline) {
        tasks.update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TEST(NetTasks, JobsRunOffTheMainThreadAndTheirResultsOnItInOrder) {
    NetTasks tasks;
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::string> seen;
    // A completion without a job takes its place in the same order, so it comes before the results
    // of the jobs posted after it.
    tasks.deliverLater([&] { seen.push_back("later"); });
    for (int i = 0; i < 3; ++i) {
        tasks.post([&, i](const std::atomic<bool>&) -> NetTasks::Completion {
            const bool offMain = std::this_thread::get_id() != mainThread;
            // i and offMain are captured by value because the job has returned, and its locals are
            // gone, by the time the completion runs. Only completions touch seen, all on the main
            // thread, so it needs no lock.
            return [&, i, offMain] {
                EXPECT_EQ(std::this_thread::get_id(), mainThread);
                seen.push_back(std::to_string(i) + (offMain ? " worker" : " main"));
            };
        });
    }
    // Nothing is handed over until the main thread asks.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(seen.empty());
    updateUntilIdle(tasks);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], "later");
    EXPECT_EQ((std::vector<std::string>(seen.begin() + 1, seen.end())),
              (std::vector<std::string>{"0 worker", "1 worker", "2 worker"}));
}

// On a virtual clock the answer must come on the same frame every run: the job runs inside post, and what it
// hands back on the very next update, in order, never before.
TEST(NetTasks, JobsRunAtOnceHandTheirResultsToTheNextUpdate) {
    NetTasks tasks;
    tasks.runJobsAtOnce();
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::string> seen;
    for (int i = 0; i < 2; ++i) {
        tasks.post([&, i](const std::atomic<bool>&) -> NetTasks::Completion {
            seen.push_back("job " + std::to_string(i));
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            return [&, i] { seen.push_back("done " + std::to_string(i)); };
        });
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"job 0", "job 1"}));
    EXPECT_FALSE(tasks.idle());
    // update returns how many completions it ran.
    EXPECT_EQ(tasks.update(), 2u);
    EXPECT_EQ(seen, (std::vector<std::string>{"job 0", "job 1", "done 0", "done 1"}));
    EXPECT_TRUE(tasks.idle());
}

TEST(NetTasks, ShutdownStopsAWaitingJobAndDropsWhatIsQueued) {
    NetTasks tasks;
    std::atomic<bool> started{false};
    bool delivered = false;
    // This job ends only when it sees stopping, so shutdown has to raise the flag for it to
    // return. Waiting for started below makes sure a running job is tested, not one that was still
    // queued.
    tasks.post([&](const std::atomic<bool>& stopping) -> NetTasks::Completion {
        started = true;
        while (!stopping) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return [&] { delivered = true; };
    });
    tasks.post([&](const std::atomic<bool>&) -> NetTasks::Completion { return [&] { delivered = true; }; });
    while (!started) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    tasks.shutdown();
    // Without this call delivered would stay false in any case, since completions run only from
    // update.
    tasks.update();
    EXPECT_FALSE(delivered);
}

}  // namespace
}  // namespace zorvath::engine
