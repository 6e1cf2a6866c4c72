/*
 * Checks a queue that runs its tasks one at a time on a thread of its own, with immediate, delayed
 * and synchronous tasks. Tests use sync or a promise to know that earlier work is over before they
 * look at results. The rest covers clearing, destruction and exceptions.
 */
#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>

#include "engine/serial_queue.h"

namespace tarvona {
namespace {

using namespace std::chrono_literals;

TEST(SerialQueue, RunsTasksOneAfterAnotherInOrderOnItsNamedThread) {
    SerialQueue queue("tarvona.laser.detector");
    std::vector<int> order;
    std::atomic<int> running{0};
    bool overlapped = false;
    for (int i = 0; i < 100; ++i) {
        queue.async([&, i] {
            // fetch_add returns the count before the increment, so anything but 0 means another
            // task was still inside.
            if (running.fetch_add(1) != 0) overlapped = true;
            order.push_back(i);
            running.fetch_sub(1);
        });
    }
    std::string threadName;
    bool current = false;
    // sync returns after the hundred tasks queued before it, so order and overlapped can be read
    // afterwards without a lock.
    queue.sync([&] {
        // Linux thread names hold 15 characters and a terminator. The full name has 22, and the
        // expected one, without "tarvona.", has 14.
        char name[16] = {};
        pthread_getname_np(pthread_self(), name, sizeof name);
        threadName = name;
        current = queue.isCurrent();
    });
    EXPECT_FALSE(overlapped);
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(order[i], i);
    EXPECT_EQ(threadName, "laser.detector");
    EXPECT_TRUE(current);
    EXPECT_FALSE(queue.isCurrent());
}

TEST(SerialQueue, DelayedTaskRunsAfterLaterImmediateOnes) {
    SerialQueue queue("test.delays");
    std::mutex mutex;
    std::vector<std::string> order;
    std::promise<void> done;
    queue.asyncAfter(50ms, [&] {
        std::lock_guard lock(mutex);
        order.push_back("delayed");
        done.set_value();
    });
    queue.async([&] {
        std::lock_guard lock(mutex);
        order.push_back("now");
    });
    ASSERT_EQ(done.get_future().wait_for(5s), std::future_status::ready);
    std::lock_guard lock(mutex);
    EXPECT_EQ(order, (std::vector<std::string>{"now", "delayed"}));
}

TEST(SerialQueue, ClearDropsPendingTasksAndDestructionDoesNotRunThem) {
    std::atomic<int> ran{0};
    {
        SerialQueue queue("test.clear");
        std::promise<void> release;
        auto gate = release.get_future().share();
        // Holds the queue's thread so that none of the ten counting tasks behind it can start
        // before clear() drops them.
        queue.async([gate] { gate.wait(); });
        for (int i = 0; i < 10; ++i) queue.async([&] { ran++; });
        queue.clear();
        release.set_value();
        queue.sync([] {});
        EXPECT_EQ(ran.load(), 0);
        queue.asyncAfter(10s, [&] { ran++; });
    }
    EXPECT_EQ(ran.load(), 0);
}

}  // namespace
}  // namespace tarvona

namespace tarvona {
namespace {

TEST(SerialQueue, OwnerReleasedByItsOwnTaskDoesNotDeadlock) {
    // A recorder-like owner whose queued tasks keep it alive: the last task drops it.
    struct Owner {
        SerialQueue queue{"test.owner"};
    };
    std::promise<void> finished;
    {
        auto owner = std::make_shared<Owner>();
        owner->queue.async([owner, &finished]() mutable {
            owner.reset();  // the queue is destroyed on its own thread here
            // Set after the reset, so a reset that never returned would show as a timeout below.
            finished.set_value();
        });
    }
    EXPECT_EQ(finished.get_future().wait_for(std::chrono::seconds(5)), std::future_status::ready);
}

TEST(SerialQueue, SyncRethrowsTheTasksException) {
    SerialQueue queue("test.sync-throw");
    EXPECT_THROW(queue.sync([] { throw std::runtime_error("bad frame"); }), std::runtime_error);
    int ran = 0;
    // The queue has to go on working after a task has thrown.
    queue.sync([&] { ran = 1; });
    EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace tarvona
