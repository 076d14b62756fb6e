/*
 * Holds the worker inside its first job while more jobs are posted, so that which waiting writes
 * are replaced does not depend on timing.
 */
#include "editor/recovery/BackgroundQueue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

using ::testing::ElementsAre;

TEST(BackgroundQueue, RunsJobsInOrderOnItsThreadAndKeepsOnlyTheNewestWaitingWrite) {
    // Declared before the queue, because the queue's destructor still runs jobs that write here.
    std::vector<std::string> ran;
    std::promise<void> release;
    std::promise<void> started;
    std::thread::id worker;
    {
        trelis::BackgroundQueue queue;
        queue.post([&, go = release.get_future().share()] {
            worker = std::this_thread::get_id();
            started.set_value();
            go.wait();
            ran.push_back("first");
        });
        // From here the worker is stuck in the first job, and what is posted before the release
        // has to wait.
        started.get_future().wait();
        queue.postReplaceable([&] { ran.push_back("write 1"); });
        queue.postReplaceable([&] { ran.push_back("write 2"); });
        // The waiting write is last no more: the next one must not jump ahead of the removal.
        queue.post([&] { ran.push_back("remove"); });
        // Goes behind the removal and is then replaced by write 4, as write 1 was by write 2.
        queue.postReplaceable([&] { ran.push_back("write 3"); });
        queue.postReplaceable([&] { ran.push_back("write 4"); });
        release.set_value();
        queue.wait();
        EXPECT_THAT(ran, ElementsAre("first", "write 2", "remove", "write 4"));
        // The destructor runs what is still queued.
        queue.post([&] { ran.push_back("last"); });
    }
    EXPECT_EQ(ran.back(), "last");
    EXPECT_NE(worker, std::this_thread::get_id());
}

} // namespace
