// How long a laser hit takes from the host to the shot's row: a "laserHit" call
// posted on the camera channel from a worker thread, as the camera bridge posts
// it, until the shot's `ShotRow` stands at the head of the live run's shots,
// through the whole road (mapping in force, scene-light guard, refractory gate,
// the stage's hit test, scoring, reactions and the running save). The reference,
// measured alternately in the same run, is an empty round trip: a call posted
// from the same worker to a handler that answers at once, until its answer is
// back on the main thread. Both are wall-clock times from the worker's post,
// each started on an idle main thread (earlier repaints done). The home is
// 1920 × 1080 and runs "Bill Drill"; a run that ends is started again outside
// the figures; "on_target" is the share of hits scored on the drill's target.
// Target: the hit's 95th percentile under 2 ms above the round trip's.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <string>
#include <mutex>
#include <thread>
#include <vector>

#include "app/calibration/camera_calibration.h"
#include "app/calibration/core/scene_light_guard.h"
#include "app/main/projection_stage.h"
#include "app/ui/dialog_overlay.h"
#include "app/ui/tarvona_system_app.h"
#include "app/main/trainer_home.h"
#include "app/main/trainer_home_screen.h"
#include "bench/qt_benchmark_main.h"
#include "engine/core/file_store.h"
#include "engine/core/scheduler.h"
#include "engine/core/storage_paths.h"
#include "tests/support/fake_host.h"

namespace {

using namespace tarvona;
using Clock = std::chrono::steady_clock;

constexpr const char* emptyChannel = "tarvona_bench/empty";

// One thread that runs the jobs handed to it, one at a time.
class Worker {
public:
    Worker() : _thread([this] { run(); }) {}
    ~Worker() {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _wake.notify_one();
        _thread.join();
    }
    void post(std::function<void()> job) {
        {
            std::lock_guard lock(_mutex);
            _jobs.push_back(std::move(job));
        }
        _wake.notify_one();
    }

private:
    void run() {
        std::unique_lock lock(_mutex);
        for (;;) {
            _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
            if (_jobs.empty()) return;
            auto job = std::move(_jobs.front());
            _jobs.erase(_jobs.begin());
            lock.unlock();
            job();
            lock.lock();
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::vector<std::function<void()>> _jobs;
    bool _stopping = false;
    std::thread _thread;
};

void waitUntil(const std::function<bool()>& done) {
    while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

// Lets the main thread finish what earlier steps left it (repaints above all),
// so that a measured call finds it idle.
void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

double milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double percentile(std::vector<double> samples, double p) {
    std::sort(samples.begin(), samples.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[std::min(index, samples.size() - 1)];
}

// A home in its root on "Bill Drill", with the identity mapping in force and a
// timer host that answers at once.
struct LiveHome {
    ManualScheduler scheduler;
    SceneLightGuard guard{[this] { return scheduler.now(); }};
    CameraCalibration engine{PlatformCameraChannel::instance(), scheduler};
    testing::FakeHost timerHost{"tarvona_system/timer"};
    TrainerHomeScreen* screen = new TrainerHomeScreen(scheduler);
    TrainerHome& home = screen->home();
    TarvonaSystemApp root{screen};

    LiveHome() {
        writeFileAtomically(std::filesystem::path(storage_paths::storageRoot()) / "training_timer_settings.json",
                            R"({"voice": false, "randomDelay": false, "fixedDelay": 0})");
        for (const char* method : {"prepare", "speakReady", "beep"}) timerHost.answer(method, ChannelValue{true});
        timerHost.answer("cancel", ChannelValue{});
        CameraCalibration::setInstance(&engine);
        engine.setViewport({1920, 1080}, 1);
        engine.putMappingInForce(ScreenMapping{{1, 0, 0, 0, 1, 0, 0, 0, 1}, 0, 16.0 / 9});
        root.resize(1920, 1080);
        root.show();
        waitUntil([&] { return home._historyLoaded->completed() && home._stagesLoaded->completed(); });
        home._sceneLightGuard = &guard;
        const auto bill = std::find_if(home._stages.begin(), home._stages.end(),
                                       [](const StageConfiguration& stage) { return stage.name == "Bill Drill"; });
        home._openScenarioFromCenter(bill - home._stages.begin());
        waitUntil([&] { return !home._trainingCenterVisible && stage() && stage()->isVisible(); });
    }
    ~LiveHome() { CameraCalibration::setInstance(nullptr); }

    ProjectionStage* stage() const { return qobject_cast<ProjectionStage*>(home._stageKey.widget()); }

    // A run that ended opens its result dialog, under which the home takes no
    // hits: the dialog is closed and the run started again.
    void ensureLive() {
        if (home._live) return;
        while (root.dialogs()->count() > 0) root.dialogs()->closeTop();
        home._resetTraining();
        home._startTraining();
        waitUntil([&] {
            scheduler.advance(std::chrono::milliseconds(0));
            return home._live;
        });
    }
    // The spot the camera sees on the target's centre, in the picture's fractions.
    ChannelValue spotOnTarget() const {
        const Point centre = stage()->layout().targets().front().box.centre();
        const QPoint inRoot = stage()->mapTo(&root, QPoint(int(centre.x), int(centre.y)));
        return ChannelValue::map({{"x", inRoot.x() / 1920.0},
                                  {"y", inRoot.y() / 1080.0},
                                  {"r", 250},
                                  {"g", 40},
                                  {"b", 30},
                                  {"area", 12},
                                  {"timestamp", 1.0},
                                  {"automaticModel", true}});
    }
};

void BM_LaserHitToShotRow(benchmark::State& state) {
    LiveHome live;
    Worker worker;
    MethodChannel camera(PlatformCameraChannel::channelName, ChannelSide::host);
    MethodChannel emptyHost(emptyChannel, ChannelSide::host);
    MethodChannel emptyApplication(emptyChannel, ChannelSide::application);
    emptyApplication.setMethodCallHandler([](const MethodCall&, std::shared_ptr<MethodResult> result) { result->success(); });

    Clock::time_point postedAt;
    Clock::time_point doneAt;
    bool done = false;
    const auto stampDone = [&] {
        doneAt = Clock::now();
        done = true;
    };
    // Posts invoke on the worker and waits until it is done and its reply is back.
    const auto postAndWait = [&](MethodChannel& channel, const std::string& method, const ChannelValue& arguments,
                                 bool replyIsDone) {
        settle();
        done = false;
        bool replied = false;
        worker.post([&] {
            postedAt = Clock::now();
            channel.invokeMethod(method, arguments, [&, replyIsDone](MethodResponse) {
                if (replyIsDone) stampDone();
                replied = true;
            });
        });
        waitUntil([&] { return replied; });
    };

    // The hit is done when the run's newest row appears.
    std::size_t rowsBefore = 0;
    QObject::connect(&live.home, &TrainerHome::changed, [&] {
        if (!done && live.home._shots.size() > rowsBefore) stampDone();
    });

    std::vector<double> hits;
    std::vector<double> roundTrips;
    int onTarget = 0;
    for (auto _ : state) {
        postAndWait(emptyHost, "ping", {}, true);
        roundTrips.push_back(milliseconds(doneAt - postedAt));

        // The hit comes past the refractory gap of the one before, as a shooter's
        // would, once the running save of that one is written.
        state.PauseTiming();
        live.ensureLive();
        const auto written = live.home._historyWrites;
        waitUntil([&] { return written->completed(); });
        live.scheduler.advance(std::chrono::milliseconds(100));
        const ChannelValue spot = live.spotOnTarget();
        rowsBefore = live.home._shots.size();
        state.ResumeTiming();
        postAndWait(camera, "laserHit", spot, false);
        if (!done) {
            state.SkipWithError("a laser hit on the target left no shot");
            break;
        }
        hits.push_back(milliseconds(doneAt - postedAt));
        onTarget += live.home._shots.front().isHit;
    }
    const auto written = live.home._historyWrites;
    waitUntil([&] { return written->completed(); });
    if (hits.empty()) return;
    const double hitP95 = percentile(hits, 0.95);
    const double roundTripP95 = percentile(roundTrips, 0.95);
    state.counters["hit_p50_ms"] = percentile(hits, 0.5);
    state.counters["hit_p95_ms"] = hitP95;
    state.counters["round_trip_p50_ms"] = percentile(roundTrips, 0.5);
    state.counters["round_trip_p95_ms"] = roundTripP95;
    state.counters["p95_above_round_trip_ms"] = hitP95 - roundTripP95;
    state.counters["on_target"] = double(onTarget) / double(hits.size());
}
// A smoke run takes eight hits: past the end of the six-shot run and into the next.
BENCHMARK(BM_LaserHitToShotRow)->Unit(benchmark::kMillisecond)->Iterations(tarvona::bench::measuredCount(600, 8));

}  // namespace

int main(int argc, char** argv) {
    // The runs' history is written into a home of the benchmark's own.
    const QTemporaryDir home;
    setenv("HOME", home.path().toUtf8().constData(), 1);
    return tarvona::bench::runQtBenchmarks(argc, argv);
}
