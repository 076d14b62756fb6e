#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace trelis {

// One worker thread that runs jobs one at a time, in the order they were posted.
class BackgroundQueue {
public:
    BackgroundQueue();
    // Runs the jobs still queued, then ends the thread.
    ~BackgroundQueue();
    BackgroundQueue(const BackgroundQueue&) = delete;
    BackgroundQueue& operator=(const BackgroundQueue&) = delete;

    // Jobs must not throw.
    void post(std::function<void()> job);
    // Like post, but while the job waits last in the queue, a later replaceable job takes its
    // place: a slow disk gets the newest of several waiting writes only.
    void postReplaceable(std::function<void()> job);
    // Returns when every job posted before has run.
    void wait();

private:
    struct Job {
        std::function<void()> run;
        bool replaceable;
    };

    void add(Job job);
    void work();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace trelis
