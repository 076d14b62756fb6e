/*
 * Jobs pass through one deque guarded by a mutex, and one condition variable serves both
 * directions: it wakes the worker for a new job or the stop, and wakes waiters when a job ends.
 * The worker runs a job with the mutex released, so posting does not wait for a slow job.
 */
#include "editor/recovery/BackgroundQueue.h"

namespace trelis {

BackgroundQueue::BackgroundQueue() : thread_([this] { work(); }) {}

BackgroundQueue::~BackgroundQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void BackgroundQueue::post(std::function<void()> job) {
    add({std::move(job), false});
}

void BackgroundQueue::postReplaceable(std::function<void()> job) {
    add({std::move(job), true});
}

void BackgroundQueue::add(Job job) {
    {
        std::lock_guard lock(mutex_);
        // Looking at the last job alone keeps the order: write A, removal, write B stay three
        // jobs, while B directly after a waiting A replaces it.
        if (job.replaceable && !jobs_.empty() && jobs_.back().replaceable)
            jobs_.back() = std::move(job);
        else
            jobs_.push_back(std::move(job));
    }
    changed_.notify_all();
}

void BackgroundQueue::wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void BackgroundQueue::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty())
            return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        job.run();
        // The job's captures go before the queue counts as idle.
        job.run = nullptr;
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

} // namespace trelis
