/*
 * Checks that file work runs off the main thread, that its completion comes back on the main
 * thread, and that queued saves are finished at quit. runFileTask takes a context object, the work
 * and the completion; destroying the context stops the completion but not the work. Work that
 * throws still reaches its completion, as a failed result. After the event loop has stopped,
 * drainFileTasks finishes the remaining work and its completions, which may queue more.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <thread>

#include "engine/core/file_store.h"
#include "engine/file_tasks.h"
#include "tests/support/test_support.h"

namespace tarvona {
namespace {

namespace fs = std::filesystem;

TEST(FileTasks, WorkRunsOffTheMainThreadAndCompletesOnIt) {
    QObject context;
    // Both flags start at the value the test does not want, so a lambda that never ran cannot
    // pass.
    bool workOnMain = true;
    std::optional<int> result;
    bool doneOnMain = false;
    runFileTask<std::optional<int>>(
        &context,
        [&] {
            workOnMain = isMainThread();
            return 42;
        },
        [&](std::optional<int> value) {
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
    // Atomic because the worker sets it while the main thread polls it.
    std::atomic<bool> ran{false};
    runFileTask<bool>(
        context.get(), [&] { ran = true; return true; }, [&](bool) { done = true; });
    context.reset();
    ASSERT_TRUE(testing::pumpEventsUntil([&] { return ran.load(); }));
    testing::drainEvents();
    EXPECT_FALSE(done);
}

TEST(FileTasks, WorkThatThrowsDeliversAFailure) {
    QObject context;
    std::optional<WriteOutcome> outcome;
    runFileTask<WriteOutcome>(
        &context, []() -> WriteOutcome { throw std::runtime_error("disk gone"); },
        [&](WriteOutcome result) { outcome = result; });
    // The outer optional says that the completion ran, the inner one is its result. The thrown 7
    // is not a std::exception and carries no text, so here failure is simply an empty value.
    std::optional<std::optional<int>> value;
    runFileTask<std::optional<int>>(
        &context, []() -> std::optional<int> { throw 7; }, [&](std::optional<int> result) { value = result; });
    ASSERT_TRUE(testing::pumpEventsUntil([&] { return outcome && value; }));
    EXPECT_FALSE(outcome->ok);
    EXPECT_EQ(outcome->error, "disk gone");
    EXPECT_EQ(*value, std::nullopt);
}

// A save queued in the last turn of the event loop, whose completion queues a
// second save: both are on disk once the queue is drained, with no temporary left.
TEST(FileTasks, DrainAtQuitFinishesEveryQueuedWriteAndItsCompletions) {
    const fs::path folder = fs::current_path() / "drain";
    fs::remove_all(folder);
    QObject context;
    bool secondDone = false;
    QTimer::singleShot(0, &context, [&] {
        runFileTask<WriteOutcome>(
            &context,
            [file = folder / "first.json"] {
                // Keeps the first write unfinished when quit() is called, so the drain has real
                // work left.
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                return writeFileAtomically(file, "{\"a\":1}");
            },
            [&, file = folder / "second.json"](WriteOutcome) {
                // file is copied again, so the second write does not depend on this completion
                // still existing when it runs.
                runFileTask<WriteOutcome>(
                    &context, [file] { return writeFileAtomically(file, "{\"b\":2}"); },
                    [&](WriteOutcome written) { secondDone = written.ok; });
            });
        QCoreApplication::quit();
    });
    QCoreApplication::exec();
    // context must still exist here: without it the first completion would be skipped and the
    // second save never queued.
    drainFileTasks();

    EXPECT_EQ(readWholeFile(folder / "first.json"), "{\"a\":1}");
    EXPECT_EQ(readWholeFile(folder / "second.json"), "{\"b\":2}");
    EXPECT_TRUE(secondDone);
    for (const auto& entry : fs::directory_iterator(folder)) EXPECT_NE(entry.path().extension(), ".tmp");
    fs::remove_all(folder);
}

}  // namespace
}  // namespace tarvona
