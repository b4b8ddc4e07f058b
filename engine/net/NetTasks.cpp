/*
 * Moves jobs from the posting thread to one worker and their completions back to whoever calls
 * update(). The mutex guards both queues and the running flag, while jobs and completions run with
 * it released.
 */
#include "engine/net/NetTasks.h"

namespace zorvath::engine {

void NetTasks::post(Job job) {
    if (atOnce_) {
        if (stopping_) return;
        Completion completion = job(stopping_);
        deliverLater(std::move(completion));
        return;
    }
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    jobs_.push_back(std::move(job));
    // The new thread blocks on the mutex in work() until this call returns, so it finds the job
    // already queued.
    if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
    wake_.notify_one();
}

void NetTasks::deliverLater(Completion completion) {
    std::lock_guard lock(mutex_);
    done_.push_back(std::move(completion));
}

size_t NetTasks::update() {
    std::vector<Completion> done;
    {
        std::lock_guard lock(mutex_);
        // Swapping the list out lets a completion call post() or deliverLater() without deadlock;
        // what it adds waits for the next update.
        done.swap(done_);
    }
    for (auto& completion : done) {
        if (completion) completion();
    }
    return done.size();
}

bool NetTasks::idle() const {
    std::lock_guard lock(mutex_);
    return jobs_.empty() && !running_ && done_.empty();
}

void NetTasks::waitIdle() {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return stopping_ || (jobs_.empty() && !running_); });
}

void NetTasks::shutdown() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
        wake_.notify_one();
    }
    finished_.notify_all();
    // Joined with the mutex free, because the worker needs it to finish; clearing comes after,
    // since the last job may still call deliverLater().
    if (worker_.joinable()) worker_.join();
    std::lock_guard lock(mutex_);
    done_.clear();
}

void NetTasks::work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            // Set under the lock that popped the job, so idle() can't see an empty queue while
            // work is in hand.
            running_ = true;
        }
        Completion completion = job(stopping_);
        {
            std::lock_guard lock(mutex_);
            running_ = false;
            if (!stopping_) done_.push_back(std::move(completion));
        }
        finished_.notify_all();
    }
}

}  // namespace zorvath::engine
