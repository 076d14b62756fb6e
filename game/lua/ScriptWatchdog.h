#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace trelis {

// Bounds script runs by CPU time. One thread for the process watches every
// run in progress through the CPU clock of the thread that runs it and asks
// the run's stop source to stop once its allowance is used. Between checks it
// sleeps until the earliest moment any run could reach its bound (a thread's
// CPU time grows no faster than the wall clock), so watching costs nothing
// while runs are short.
class ScriptWatchdog {
public:
    // The process's watchdog; its thread starts on first use.
    static ScriptWatchdog& instance();

    ScriptWatchdog();
    ~ScriptWatchdog();
    ScriptWatchdog(const ScriptWatchdog&) = delete;
    ScriptWatchdog& operator=(const ScriptWatchdog&) = delete;

    // Watches the calling thread from now on: once it has used `allowance`
    // more CPU time, `expired` gets a stop request (from the watchdog's
    // thread). Returns the key that ends the watch.
    std::uint64_t watch(std::chrono::nanoseconds allowance, std::stop_source expired);
    // Ends a watch; after it returns the watchdog no longer touches its source.
    void unwatch(std::uint64_t key);

private:
    struct Watched {
        std::uint64_t key;
        clockid_t clock;
        std::chrono::nanoseconds deadline; // on the watched thread's CPU clock
        std::stop_source expired;
    };

    void runThread();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Watched> watched_;
    std::uint64_t nextKey_ = 1;
    // When the thread wakes next; max() while it waits for a first watch.
    std::chrono::steady_clock::time_point nextCheck_ = std::chrono::steady_clock::time_point::max();
    bool quitting_ = false;
    std::thread thread_;
};

} // namespace trelis
