/*
 * Makes diagnostics recordings through the bridge and checks the summary, the manifest and the
 * result of replaying them. A recording goes through fixed steps: the request, a wait until its
 * end task is queued, the frames, running that task, and a wait for the reply, which names the
 * folder. The replay tests then run the replay tool on that folder and compare its spots with the
 * hits of the live run. The drop test uses a camera source of its own, which delivers no frames
 * and only reports lost ones.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <filesystem>
#include <fstream>

#include "engine/core/json.h"
#include "tests/host_diagnostics/synthetic_camera_road.h"

namespace tarvona::host {
namespace {

namespace fs = std::filesystem;
using tarvona::testing::pumpEventsUntil;

// A recording's folder, deleted with the test whatever its outcome.
struct RecordingFolder {
    fs::path path;
    ~RecordingFolder() {
        // The path stays empty until a reply names a folder; then there is nothing to delete.
        if (!path.empty()) fs::remove_all(path);
    }
};

class RecordingRoad : public testing::SyntheticCameraRoad {
protected:
    // Asks for a recording; the reply lands in `reply`.
    void startRecording(std::optional<MethodResponse>& reply) {
        // The callback keeps a reference to `reply`, so the caller's variable must outlive the
        // recording. It stays empty until the answer comes.
        app.invoke("recordCameraDiagnostics", ChannelValue::map({}),
                   [&reply](MethodResponse response) { reply = std::move(response); });
    }
    // The recording's reply once its end has been fired.
    ChannelValue finishRecording(std::optional<MethodResponse>& reply, RecordingFolder& folder) {
        // The end task is queued some time after the request. Running the tasks before that would
        // find none, and the reply would not come.
        EXPECT_TRUE(pumpEventsUntil([&] { return delayedTasksWaiting() > 0; }));
        runDelayedTasks();
        EXPECT_TRUE(pumpEventsUntil([&] { return reply.has_value(); }));
        // An error reply, or none in time, gives a default value and leaves `folder` empty.
        const ChannelValue* value = reply ? std::get_if<ChannelValue>(&*reply) : nullptr;
        if (!value) return ChannelValue();
        // The folder is handed over before the caller checks anything, so it is deleted even if a
        // later check ends the test.
        if (const ChannelValue* path = value->find("path"); path && path->asText()) folder.path = *path->asText();
        return *value;
    }
};

TEST_F(RecordingRoad, ASecondRequestWhileRecordingIsBusyAndNoFramesIsNotOk) {
    configure();
    std::optional<MethodResponse> first;
    std::optional<MethodResponse> second;
    startRecording(first);
    startRecording(second);
    // The second request is answered although the end task of the first has not been run: it is
    // turned away at once, not queued.
    ASSERT_TRUE(pumpEventsUntil([&] { return second.has_value(); }));
    const MethodError* busy = std::get_if<MethodError>(&*second);
    ASSERT_NE(busy, nullptr);
    EXPECT_EQ(busy->code, "busy");
    EXPECT_EQ(busy->message, "Zapis już trwa");

    RecordingFolder folder;
    // The refused request has not disturbed the first recording, which still ends normally. With
    // no frames delivered its summary is not ok, yet the manifest is written.
    const ChannelValue summary = finishRecording(first, folder);
    EXPECT_EQ(*summary.find("received"), ChannelValue(0));
    EXPECT_EQ(*summary.find("ok"), ChannelValue(false));
    EXPECT_TRUE(fs::exists(folder.path / "manifest.json"));
}

// A camera whose only doing is what the test makes it report.
class ReportingSource : public FrameSource {
public:
    std::optional<std::string> configure(const CaptureFormat&, FrameDuration) override { return std::nullopt; }
    bool start(FrameSourceCallbacks callbacks) override {
        // The bridge calls `start` and `stop` while the test calls `drop`, so the callbacks are
        // touched only under the mutex.
        std::lock_guard lock(mutex);
        this->callbacks = std::move(callbacks);
        return true;
    }
    std::optional<std::string> reapply(const CaptureFormat&, FrameDuration) override { return std::nullopt; }
    ActiveTiming active() const override { return {160, 120, {1, 30}, {1, 30}}; }
    void stop() override {
        std::lock_guard lock(mutex);
        // Emptied so that a later `drop` calls nothing.
        callbacks = {};
    }
    void drop(std::int64_t count) {
        // The callback runs with the mutex held, so it must not call `start`, `stop` or `drop` on
        // this source: the mutex is not recursive.
        std::lock_guard lock(mutex);
        if (callbacks.dropped) callbacks.dropped(count);
    }

private:
    std::mutex mutex;
    FrameSourceCallbacks callbacks;
};

TEST(RecordingCameraDrops, TheCamerasDropsAreCountedInTheRecording) {
    testing::ReplayCamera camera(160, 120, {});
    // Lets the test reach the source that the factory makes. The inner pointer owns nothing; it is
    // valid only as long as the owner of the `unique_ptr` returned by the factory keeps the
    // source.
    auto source = std::make_shared<ReportingSource*>(nullptr);
    auto backend = std::make_shared<SingleCameraBackend>(camera.info, [source] {
        auto made = std::make_unique<ReportingSource>();
        *source = made.get();
        return made;
    });
    // `end` and `endLock` are captured by reference in the timer below, so they are declared
    // before the bridge and outlive it.
    std::function<void()> end;
    std::mutex endLock;
    CameraBridgeOptions options{backend, testing::ManualCameraClock().clock()};
    // Keeps the task instead of timing it, so the test decides when the recording ends.
    options.detectorTimer = [&](std::chrono::milliseconds, std::function<void()> task) {
        std::lock_guard lock(endLock);
        end = std::move(task);
    };
    QWidget window;
    testing::ApplicationSide app;
    CameraBridge bridge(&window, std::move(options));
    app.value("configureLaserDetector", ChannelValue::map({{"deviceId", "replay"}, {"width", 160}, {"height", 120}}));
    // The source must exist by the time configuring has been answered, because the drops go
    // straight to it.
    ASSERT_NE(*source, nullptr);

    (*source)->drop(2);  // before the recording: not counted
    // Lets the two drops be dealt with before the recording is requested; otherwise they could
    // still be under way and be counted.
    bridge.waitUntilIdle();
    std::optional<MethodResponse> reply;
    app.invoke("recordCameraDiagnostics", ChannelValue::map({{"includeFrames", false}}),
               [&reply](MethodResponse response) { reply = std::move(response); });
    // A stored end task is the sign that the recording is running. Drops reported earlier might be
    // missed.
    ASSERT_TRUE(pumpEventsUntil([&] {
        std::lock_guard lock(endLock);
        return end != nullptr;
    }));
    (*source)->drop(3);
    (*source)->drop(4'000'000);  // a sequence jump: counted at once, not frame by frame
    // The drops must have reached the recording before its end task runs.
    bridge.waitUntilIdle();
    {
        // The task runs under the lock that the timer above takes, so it must not set another
        // timer from within this call.
        std::lock_guard lock(endLock);
        end();
    }
    ASSERT_TRUE(pumpEventsUntil([&] { return reply.has_value(); }));
    const ChannelValue* summary = std::get_if<ChannelValue>(&*reply);
    ASSERT_NE(summary, nullptr);
    RecordingFolder folder{*summary->find("path")->asText()};
    // 3 + 4,000,000. Counting the two early drops as well would give 4,000,005.
    EXPECT_EQ(*summary->find("cameraDropped"), ChannelValue(4'000'003));
}

// A reported spot in one form for both the replay tool's output and the live hits, so that they
// can be compared field by field. `frame` counts from 1.
struct Spot {
    std::int64_t frame;
    double x;
    double y;
    std::int64_t area;
};

std::vector<Spot> replayedSpots(const fs::path& folder, std::string* errors) {
    QProcess process;
    // The tool is expected in the same folder as the test program. It gets only the recording, so
    // the mapping, the detector and the thresholds have to come from the manifest.
    process.start(QCoreApplication::applicationDirPath() + "/tvs-laser-replay",
                  {"--frames", QString::fromStdString(folder.string())});
    // Two minutes at most, in milliseconds.
    EXPECT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitCode(), 0);
    *errors = process.readAllStandardError().toStdString();
    std::vector<Spot> spots;
    // Each output line is parsed by itself. Lines without an "x", such as the closing summary, and
    // the empty piece after the last line break are passed over.
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        const auto json = parseJson(line.toStdString());
        if (!json || !json->contains("x")) continue;
        spots.push_back({(*json)["frame"].get<std::int64_t>(), (*json)["x"].get<double>(), (*json)["y"].get<double>(),
                         (*json)["area"].get<std::int64_t>()});
    }
    return spots;
}

// The live run's hits, by recorded frame number (frame n was taken at (n - 1) / 30 s).
std::vector<Spot> liveSpots(const testing::ApplicationSide& app) {
    std::vector<Spot> live;
    for (const auto& event : app.eventsOf("laserHit")) {
        const ChannelValue& hit = event.arguments;
        // Hits carry wall-clock times; taking off the fixed offset gives the manual clock's
        // reading.
        const double seconds = *hit.find("timestamp")->asNumber() - testing::ManualCameraClock::wallOffset;
        // Rounding absorbs the small error left by the subtraction: a hit at about 1.0 s gives 30,
        // so frame 31. This holds only at the fixture's default 30 frames a second and when the
        // recording begins with the frame at time 0.
        live.push_back({std::llround(seconds * 30) + 1, *hit.find("x")->asNumber(), *hit.find("y")->asNumber(),
                        *hit.find("area")->asInt()});
    }
    return live;
}

void expectSameSpots(const std::vector<Spot>& replayed, const std::vector<Spot>& live) {
    // Ends the comparison when the counts differ, so the loop cannot read past the shorter list.
    ASSERT_EQ(replayed.size(), live.size());
    for (std::size_t i = 0; i < live.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(replayed[i].frame, live[i].frame);
        // Allows for a difference in the last few binary digits, since the live position went
        // through subtraction-free storage but the replayed one was read from text.
        EXPECT_DOUBLE_EQ(replayed[i].x, live[i].x);
        EXPECT_DOUBLE_EQ(replayed[i].y, live[i].y);
        EXPECT_EQ(replayed[i].area, live[i].area);
    }
}

TEST_F(RecordingRoad, ARecordingReplaysToTheSpotsTheLiveRunReported) {
    configure();
    setMapping();
    std::optional<MethodResponse> reply;
    startRecording(reply);
    // Frames delivered before the recording runs would be missing from it, and the frame numbers
    // would no longer match those in `liveSpots`.
    ASSERT_TRUE(pumpEventsUntil([&] { return delayedTasksWaiting() > 0; }));
    constexpr int frames = 96;
    deliver(frames);

    RecordingFolder folder;
    const ChannelValue summary = finishRecording(reply, folder);
    ASSERT_FALSE(folder.path.empty());
    // Each frame is fully handled before the next one comes, so none may be lost at any stage.
    for (const auto& [key, expected] : std::vector<std::pair<const char*, ChannelValue>>{
             {"received", frames}, {"saved", frames}, {"dropped", 0}, {"analysisDropped", 0},
             {"cameraDropped", 0}, {"ok", true}}) {
        EXPECT_EQ(*summary.find(key), expected) << key;
    }

    const std::vector<Spot> live = liveSpots(app);
    // 96 frames are enough for every pulse: the fifth begins at frame 79.
    ASSERT_EQ(live.size(), static_cast<std::size_t>(pulseCount));
    std::string errors;
    const std::vector<Spot> replayed = replayedSpots(folder.path, &errors);
    // If the comparison fails, the tool's own messages are shown with it.
    SCOPED_TRACE(errors);
    expectSameSpots(replayed, live);

    // Every analysed frame left its record, and the hits' frames their spots.
    std::ifstream in(folder.path / "manifest.json");
    const auto manifest = nlohmann::json::parse(in);
    // One record per frame, in frame order, which is why frame n is looked up at n - 1 below.
    ASSERT_EQ(manifest["analysis"].size(), static_cast<std::size_t>(frames));
    for (const Spot& spot : live) {
        const auto& record = manifest["analysis"][static_cast<std::size_t>(spot.frame - 1)];
        EXPECT_EQ(record["frame"], spot.frame);
        EXPECT_DOUBLE_EQ(record["spot"]["x"].get<double>(), spot.x);
    }
}

TEST_F(RecordingRoad, AReplayWithoutFlagsRunsTheRecordedDetectorAndThresholds) {
    // The red threshold and the sensitivity are set as percentages and recorded as fractions: 78
    // becomes 0.78 and 40 becomes 0.4. The areas and rises are recorded unchanged.
    configure({{"redThreshold", 78}, {"sensitivity", 40}, {"minArea", 9}, {"maxArea", 900},
               {"brightRiseMinimum", 20}, {"brightChromaRiseMinimum", 11}, {"filterStrength", 0.8}});
    ASSERT_EQ(app.value("setLaserExperiment", ChannelValue::map({{"mode", "reference"}})), ChannelValue(true));
    setMapping();
    std::optional<MethodResponse> reply;
    startRecording(reply);
    ASSERT_TRUE(pumpEventsUntil([&] { return delayedTasksWaiting() > 0; }));
    deliver(96);
    RecordingFolder folder;
    finishRecording(reply, folder);
    ASSERT_FALSE(folder.path.empty());

    std::ifstream in(folder.path / "manifest.json");
    const auto context = nlohmann::json::parse(in)["stationContext"];
    EXPECT_EQ(context["selectedDetector"], "reference");
    EXPECT_EQ(context["thresholds"], (nlohmann::json{{"redThreshold", 0.78}, {"sensitivity", 0.4}, {"minArea", 9},
                                                     {"maxArea", 900}, {"brightRiseMinimum", 20},
                                                     {"brightChromaRiseMinimum", 11}}));
    // 0.8 has no exact binary form, so it is compared in single precision.
    EXPECT_FLOAT_EQ(context["filterStrength"].get<float>(), 0.8f);
    EXPECT_EQ(context["chroma"], "full");  // the test camera sends uncompressed frames
    EXPECT_EQ(context["stationProfile"], nlohmann::json::object());  // no station tuning ran

    const std::vector<Spot> live = liveSpots(app);
    // How many pulses these thresholds catch is left open, but there must be at least one, or the
    // comparison would be between two empty lists.
    ASSERT_FALSE(live.empty());
    std::string errors;
    const std::vector<Spot> replayed = replayedSpots(folder.path, &errors);
    SCOPED_TRACE(errors);
    expectSameSpots(replayed, live);
    // Silence on the error stream also means that the tool did not announce falling back on
    // default settings.
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace tarvona::host
