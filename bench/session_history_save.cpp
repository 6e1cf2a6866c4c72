// Saving one shot of a run when the history already holds 1,000 runs of 20 shots:
// the main thread's share (the record replaced at the head of the history and
// the history handed to the file queue) and the file queue's share (the whole
// history encoded and written atomically), each beside a plain write of the same
// bytes measured in the same run. Target: the main thread's share under 1 ms.
// Times are the measuring thread's CPU time, so that the turns other processes
// take on a shared machine do not count; the home lies in a memory folder where
// there is one, so that the figures do not depend on how fast the disk syncs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <filesystem>
#include <string>

#include "app/main/trainer_home.h"
#include "bench/copy_reference.h"
#include "bench/qt_benchmark_main.h"
#include "bench/thread_cpu_clock.h"
#include "engine/core/file_store.h"
#include "engine/qt_scheduler.h"

namespace {

using namespace tarvona;

const int storedRuns = bench::measuredCount(1000, 50);  // a smoke run: 50
constexpr int shotsPerRun = 20;

std::vector<ShotRow> runShots() {
    std::vector<ShotRow> shots;
    for (int i = 1; i <= shotsPerRun; ++i) {
        ShotRow shot;
        shot.number = i;
        shot.time = i * 1.37;
        shot.split = 1.37;
        shot.isHit = i % 3 != 0;
        shot.points = shot.isHit ? 5 : 0;
        shot.zone = shot.isHit ? "A" : "MISS";
        shot.x = 0.31 + i * 0.01;
        shot.y = 0.55;
        shot.localX = 0.48;
        shot.localY = 0.52;
        if (shot.isHit) shot.stageTargetIndex = 0;
        shots.push_back(shot);
    }
    return shots;
}

std::vector<SessionRecord> storedHistory() {
    std::vector<SessionRecord> sessions;
    const RecordTime now = recordTimeNow();
    for (int i = 0; i < storedRuns; ++i) {
        SessionRecord record;
        record.id = recordTimeText(now - std::chrono::minutes(i));
        record.scenarioName = "IPSC Short";
        record.finishedAt = now - std::chrono::minutes(i);
        record.totalTime = 27.4;
        record.score = 65;
        record.shots = runShots();
        sessions.push_back(std::move(record));
    }
    return sessions;
}

QString memoryFolderTemplate() {
    const QString memory = "/dev/shm";
    const bool inMemory = QFileInfo(memory).isDir() && QFileInfo(memory).isWritable();
    return (inMemory ? memory : QDir::tempPath()) + "/bench-session-history-XXXXXX";
}

// The reference: the bytes written to a file and closed, nothing more.
double plainWriteMilliseconds(const std::filesystem::path& path, const std::string& bytes) {
    return bench::medianMilliseconds<bench::ThreadCpuClock>(bench::measuredCount(51, 3), [&] {
        const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        benchmark::DoNotOptimize(::write(file, bytes.data(), bytes.size()));
        ::close(file);
    });
}

void waitUntil(const std::function<bool()>& done) {
    while (!done()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void BM_OneShotsSaveMainThread(benchmark::State& state) {
    const QTemporaryDir home(memoryFolderTemplate());
    setenv("HOME", home.path().toUtf8().constData(), 1);
    TrainerHome trainer(QtScheduler::mainThread());
    trainer._historyLoaded->complete();
    trainer._sessions = storedHistory();
    trainer._sessionId = trainer._sessions.front().id;
    trainer._shots.assign(trainer._sessions.front().shots.rbegin(), trainer._sessions.front().shots.rend());
    const std::string bytes = encodeSessionHistory(trainer._sessions);
    const double reference = plainWriteMilliseconds(home.path().toStdString() + "/plain.json", bytes);

    double total = 0;
    for (auto _ : state) {
        const auto started = bench::ThreadCpuClock::now();
        trainer._saveFinishedSession(27.4, /*active=*/true);
        total += std::chrono::duration<double, std::milli>(bench::ThreadCpuClock::now() - started).count();
        state.PauseTiming();
        const auto written = trainer._historyWrites;
        waitUntil([&] { return written->completed(); });
        state.ResumeTiming();
    }
    const double perSave = total / double(state.iterations());
    state.counters["main_thread_ms"] = perSave;
    state.counters["plain_write_ms"] = reference;
    state.counters["plain_write_ratio"] = perSave / reference;
    state.counters["history_mb"] = double(bytes.size()) / (1 << 20);
}
BENCHMARK(BM_OneShotsSaveMainThread)->Unit(benchmark::kMillisecond)->Iterations(tarvona::bench::measuredCount(40));

void BM_OneShotsSaveFileQueue(benchmark::State& state) {
    const QTemporaryDir home(memoryFolderTemplate());
    const std::vector<SessionRecord> sessions = storedHistory();
    const std::filesystem::path file = home.path().toStdString() + "/session_history.json";
    const std::string bytes = encodeSessionHistory(sessions);
    const double reference = plainWriteMilliseconds(home.path().toStdString() + "/plain.json", bytes);
    bench::measureAgainstReference<bench::ThreadCpuClock>(state, "encode_write_ms", "plain_write", reference, [&] {
        benchmark::DoNotOptimize(writeFileAtomically(file, encodeSessionHistory(sessions), ".tmp"));
    });
}
BENCHMARK(BM_OneShotsSaveFileQueue)->Unit(benchmark::kMillisecond)->Iterations(tarvona::bench::measuredCount(20));

}  // namespace

int main(int argc, char** argv) { return tarvona::bench::runQtBenchmarks(argc, argv); }
