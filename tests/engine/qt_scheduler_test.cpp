/*
 * Checks the scheduler's single and repeating timers on a running event loop, at very long delays
 * and when a timer cancels itself.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/qt_scheduler.h"
#include "tests/support/test_support.h"

namespace tarvona {
namespace {

using std::chrono::milliseconds;

TEST(QtScheduler, ALongDelayWaitsItsLongestInsteadOfFiringAtOnce) {
    QtScheduler scheduler;
    int fired = 0;
    // The first delay is one more than a signed 32-bit count holds, and the second would be cut to
    // 0 in 32 bits and fire at once.
    for (const milliseconds delay : {milliseconds(1LL << 31), milliseconds(1LL << 32), milliseconds::max()}) {
        scheduler.singleShot(delay, [&] { ++fired; });
        scheduler.periodic(delay, [&] { ++fired; });
    }
    bool shortOneFired = false;
    scheduler.singleShot(milliseconds(5), [&] { shortOneFired = true; });
    ASSERT_TRUE(testing::pumpEventsUntil([&] { return shortOneFired; }));
    testing::pumpEventsUntil([] { return false; }, milliseconds(50));
    EXPECT_EQ(fired, 0);
}

TEST(QtScheduler, PeriodicTimersRepeatUntilTheyCancelThemselves) {
    QtScheduler scheduler;
    int ticks = 0;
    Scheduler::TimerId id = 0;
    // The callback takes id by reference because it is built before periodic returns the value.
    id = scheduler.periodic(milliseconds(2), [&] {
        if (++ticks == 3) scheduler.cancel(id);
    });
    ASSERT_TRUE(testing::pumpEventsUntil([&] { return ticks == 3; }));
    testing::pumpEventsUntil([] { return false; }, milliseconds(20));
    EXPECT_EQ(ticks, 3);
}

}  // namespace
}  // namespace tarvona
