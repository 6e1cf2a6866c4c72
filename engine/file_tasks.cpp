#include "engine/file_tasks.h"

#include <QCoreApplication>
#include <atomic>

#include "engine/core/log.h"
#include "engine/serial_queue.h"

namespace tarvona {

namespace {

std::atomic<std::uint64_t> postedTasks{0};

// Completions may queue more file work (a staged write renamed after a check);
// a chain longer than this at quit is cut and logged.
constexpr int maxDrainRounds = 64;

}  // namespace

SerialQueue& fileQueue() {
    static SerialQueue* queue = new SerialQueue("tarvona.app.files");  // lives as long as the process
    return *queue;
}

void postFileTask(std::function<void()> task) {
    ++postedTasks;
    fileQueue().async(std::move(task));
}

void drainFileTasks() {
    for (int round = 0; round < maxDrainRounds; ++round) {
        const std::uint64_t before = postedTasks.load();
        fileQueue().sync([] {});  // every task queued so far has run
        QCoreApplication::sendPostedEvents();  // and so have the completions it posted
        if (postedTasks.load() == before) return;
    }
    logLine("the file queue was still busy after " + std::to_string(maxDrainRounds) + " rounds at quit");
}

void detail::logFileTaskFailure(const std::string& reason) { logLine("file task failed: " + reason); }

}  // namespace tarvona
