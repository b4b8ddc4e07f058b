#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zorvath::engine {

// Network work off the frame loop: jobs run one after another on a worker thread, and what each hands
// back runs on the main thread in update(), between one frame's input and its timers.
class NetTasks {
public:
    using Completion = std::function<void()>;
    // `stopping` turns true when the game shuts down; a job that waits long must give up then.
    using Job = std::function<Completion(const std::atomic<bool>& stopping)>;

    NetTasks() = default;
    ~NetTasks() { shutdown(); }
    NetTasks(const NetTasks&) = delete;
    NetTasks& operator=(const NetTasks&) = delete;

    void post(Job job);
    // From now on a job runs at once, inside `post`, and what it hands back on the next update: a run on a
    // virtual clock then gets every answer on the same frame, every time. Only for services that answer at
    // once (the headless run's network, which reaches nothing).
    void runJobsAtOnce() { atOnce_ = true; }
    // Runs `completion` on the next update, after the completions already waiting.
    void deliverLater(Completion completion);
    // Main thread, once a frame. Returns how many completions ran.
    size_t update();
    // No job queued or running and nothing waiting to be delivered.
    bool idle() const;
    // Returns once no job is queued or running: what they hand back waits for the next update().
    void waitIdle();
    // Stops the worker after its current job; queued jobs and undelivered completions are dropped.
    void shutdown();

private:
    void work();

    mutable std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::deque<Job> jobs_;
    std::vector<Completion> done_;
    bool running_ = false;  // a job is on the worker
    std::atomic<bool> stopping_{false};
    bool atOnce_ = false;
    std::thread worker_;  // started by the first job
};

}  // namespace zorvath::engine
