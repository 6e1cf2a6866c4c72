#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "engine/file_tasks.h"
#include "tests/support/test_support.h"

namespace tarvona {
namespace {

TEST(FileTasks, WorkRunsOffTheMainThreadAndCompletesOnIt) {
    QObject context;
    bool workOnMain = true;
    std::optional<int> result;
    bool doneOnMain = false;
    runFileTask<int>(
        &context,
        [&] {
            workOnMain = isMainThread();
            return 42;
        },
        [&](int value) {
            doneOnMain = isMainThread();
            result = value;
        });
    ASSERT_TRUE(testing::pumpEventsUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(workOnMain);
    EXPECT_TRUE(doneOnMain);
    EXPECT_EQ(*result, 42);
}

TEST(FileTasks, CompletionIsSkippedWhenTheContextIsGone) {
    auto context = std::make_unique<QObject>();
    bool done = false;
    std::atomic<bool> ran{false};
    runFileTask<int>(
        context.get(), [&] { ran = true; return 1; }, [&](int) { done = true; });
    context.reset();
    ASSERT_TRUE(testing::pumpEventsUntil([&] { return ran.load(); }));
    testing::drainEvents();
    EXPECT_FALSE(done);
}

}  // namespace
}  // namespace tarvona
