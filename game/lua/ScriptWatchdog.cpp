/*
 * Runs one thread that compares the CPU clock of each watched thread with a deadline and requests
 * a stop for those past it. watch() adds an entry and brings the next check forward when the entry
 * might expire before it; unwatch() removes the entry by its key. The list, the key counter,
 * nextCheck_ and quitting_ are shared under mutex_, while stop requests go out with the mutex
 * released.
 */
#include "game/lua/ScriptWatchdog.h"

#include <pthread.h>

#include <algorithm>
#include <system_error>
#include <utility>

namespace trelis {

namespace {

std::chrono::nanoseconds cpuTime(clockid_t clock) {
    timespec now{};
    ::clock_gettime(clock, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

} // namespace

ScriptWatchdog& ScriptWatchdog::instance() {
    static ScriptWatchdog watchdog;
    return watchdog;
}

// thread_ is declared last, so the mutex, the list and the flags exist before runThread() starts
// using them.
ScriptWatchdog::ScriptWatchdog() : thread_([this] { runThread(); }) {}

ScriptWatchdog::~ScriptWatchdog() {
    {
        const std::lock_guard lock(mutex_);
        // Set under the lock, so the thread cannot miss the wake-up between testing quitting_ and
        // starting to wait.
        quitting_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

std::uint64_t ScriptWatchdog::watch(std::chrono::nanoseconds allowance, std::stop_source expired) {
    clockid_t clock{};
    if (const int error = ::pthread_getcpuclockid(::pthread_self(), &clock); error != 0)
        throw std::system_error(error, std::generic_category(), "thread CPU clock");
    // A thread that has already used 3 s and is allowed 1 s more gets the deadline 4 s on its own
    // clock.
    const auto deadline = cpuTime(clock) + allowance;
    const auto earliestExpiry = std::chrono::steady_clock::now() + allowance;
    bool sooner = false;
    std::uint64_t key = 0;
    {
        const std::lock_guard lock(mutex_);
        key = nextKey_++;
        watched_.push_back(Watched{key, clock, deadline, std::move(expired)});
        sooner = earliestExpiry < nextCheck_;
        if (sooner)
            nextCheck_ = earliestExpiry;
    }
    // The thread sleeps until nextCheck_; wake it only when this watch may end sooner.
    if (sooner)
        wake_.notify_one();
    return key;
}

void ScriptWatchdog::unwatch(std::uint64_t key) {
    const std::lock_guard lock(mutex_);
    std::erase_if(watched_, [key](const Watched& w) { return w.key == key; });
}

void ScriptWatchdog::runThread() {
    std::unique_lock lock(mutex_);
    while (!quitting_) {
        if (nextCheck_ == std::chrono::steady_clock::time_point::max())
            wake_.wait(lock);
        else
            wake_.wait_until(lock, nextCheck_);
        if (quitting_)
            break;
        const auto now = std::chrono::steady_clock::now();
        // A spurious wake-up, or one that only announced an earlier nextCheck_, goes back to
        // waiting for the right time.
        if (now < nextCheck_)
            continue;
        std::vector<std::stop_source> expired;
        auto next = std::chrono::steady_clock::time_point::max();
        std::erase_if(watched_, [&](Watched& w) {
            const auto left = w.deadline - cpuTime(w.clock);
            if (left <= std::chrono::nanoseconds::zero()) {
                // The entry leaves the list here, so a later unwatch() with its key finds nothing
                // to erase.
                expired.push_back(std::move(w.expired));
                return true;
            }
            // With 0.4 s of a 1 s allowance used, this thread cannot expire within the next 0.6 s,
            // so no check is needed sooner.
            next = std::min(next, now + left);
            return false;
        });
        nextCheck_ = next;
        // The stop callbacks run on this thread without the lock, so a run
        // that ends meanwhile is never kept waiting on it.
        lock.unlock();
        for (auto& source : expired)
            source.request_stop();
        lock.lock();
    }
}

} // namespace trelis
