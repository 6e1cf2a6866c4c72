// SIGTERM and SIGHUP end the program as a normal quit does: the event loop
// returns, and the saves still queued reach the disk when the file queue drains.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTimer>
#include <filesystem>
#include <string>

#include "engine/core/file_store.h"
#include "engine/file_tasks.h"
#include "host/shell/quit_signals.h"
#include "tests/support/file_queue_hold.h"

namespace tarvona::host {
namespace {
namespace fs = std::filesystem;

class QuitSignal : public ::testing::TestWithParam<int> {};

TEST_P(QuitSignal, EndsTheEventLoopAndTheQueuedSavesLand) {
    const fs::path folder = fs::path(std::getenv("HOME")) / ("quit-" + std::to_string(GetParam()));
    fs::remove_all(folder);
    QuitSignals quitSignals;
    ASSERT_TRUE(quitSignals.installed());
    int received = 0;
    QObject::connect(&quitSignals, &QuitSignals::received, [&](int signalNumber) { received = signalNumber; });

    // The saves wait behind a slow task when the signal comes.
    testing::FileQueueHold hold;
    constexpr int saves = 5;
    for (int i = 0; i < saves; ++i) {
        postFileTask([file = folder / ("save-" + std::to_string(i) + ".json"), i] {
            writeFileAtomically(file, "{\"save\": " + std::to_string(i) + "}");
        });
    }
    QTimer::singleShot(0, [&] {
        ASSERT_EQ(::kill(::getpid(), GetParam()), 0);
        hold.release();
    });
    // Without the handler the signal would end the test program here.
    QCoreApplication::exec();
    EXPECT_EQ(received, GetParam());

    drainFileTasks();
    for (int i = 0; i < saves; ++i) {
        EXPECT_EQ(readWholeFile(folder / ("save-" + std::to_string(i) + ".json")), "{\"save\": " + std::to_string(i) + "}");
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignal, ::testing::Values(SIGTERM, SIGHUP),
                         [](const auto& info) { return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGHUP"); });

TEST(QuitSignals, TheHandlersBeforeComeBackWhenItIsDestroyed) {
    struct sigaction before {};
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &before), 0);
    {
        const QuitSignals quitSignals;
        ASSERT_TRUE(quitSignals.installed());
        // One at a time: a second one leaves the first in place.
        const QuitSignals second;
        EXPECT_FALSE(second.installed());
    }
    struct sigaction after {};
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &after), 0);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

}  // namespace
}  // namespace tarvona::host
