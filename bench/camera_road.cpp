// The host's frame road at 1280 × 720, 30 frames per second: synthetic camera
// frames through the frame queue, the one-at-a-time dispatcher, the detector
// queue's laser analysis and the camera channel to the main thread. Reports
// frames dropped per second after the first (set-up) second, the latency from
// a frame's arrival to its "laserHit" on the main thread (p50, p95), the
// analysis time per frame (p95),
// and the YUYV and MJPEG conversions on their own, each beside a plain copy of
// the frame measured in the same run ("copy_ratio").

#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "bench/copy_reference.h"
#include "bench/projected_footage.h"
#include "bench/qt_benchmark_main.h"
#include "engine/method_channel.h"
#include "host/camera/camera_bridge.h"
#include "host/camera/core/replay_frame_source.h"
#include "host/camera/core/yuyv_conversion.h"
#include "host/camera/frame_converter.h"

namespace {

using namespace tarvona;
using namespace tarvona::host;
using Clock = std::chrono::steady_clock;

constexpr int width = 1280;
constexpr int height = 720;
const int cycleFrames = tarvona::bench::measuredCount(60, 12);  // two seconds (a smoke run's 0.4 s), repeated

double milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index), values.end());
    return values[index];
}

// Two seconds of a projected picture with noise, drift and moving content, and
// a laser pulse every half second, rendered once.
const std::vector<std::shared_ptr<std::vector<std::uint8_t>>>& footage() {
    static const auto frames = [] {
        const SyntheticLaserScene scene(tarvona::bench::projectedFootage(width, height, cycleFrames));
        std::vector<std::shared_ptr<std::vector<std::uint8_t>>> rendered;
        for (int i = 0; i < cycleFrames; ++i) {
            auto bytes = std::make_shared<std::vector<std::uint8_t>>();
            scene.render(i, *bytes);
            rendered.push_back(std::move(bytes));
        }
        return rendered;
    }();
    return frames;
}

const std::vector<std::uint8_t>& bgraFrame() { return *footage()[10]; }

// Times work once per frame beside copies of a frame interleaved with the calls,
// reports the mean ("ms_per_frame") and gives each call's time.
template <typename Work>
std::vector<double> measurePerFrame(benchmark::State& state, Work work) {
    tarvona::bench::InterleavedCopies<> copies(state, bgraFrame().size());
    std::vector<double> times = tarvona::bench::timeBetweenCopies(state, copies, work);
    tarvona::bench::reportAgainstReference(state, "ms_per_frame", "copy", tarvona::bench::sum(times),
                                           copies.medianMilliseconds());
    return times;
}

void frameCopy(benchmark::State& state) {
    std::vector<std::uint8_t> target(bgraFrame().size());
    measurePerFrame(state, [&] {
        std::memcpy(target.data(), bgraFrame().data(), target.size());
        benchmark::DoNotOptimize(target.data());
    });
}
BENCHMARK(frameCopy)->Name("frame_copy/1280x720")->Unit(benchmark::kMillisecond);

// The frame as a camera sends it in YUYV (BT.601, studio range).
std::vector<std::uint8_t> yuyvFrame() {
    const std::vector<std::uint8_t>& bgra = bgraFrame();
    std::vector<std::uint8_t> yuyv(static_cast<std::size_t>(width) * height * 2);
    for (std::size_t pixel = 0; pixel < static_cast<std::size_t>(width) * height; pixel += 2) {
        int u = 0, v = 0;
        for (std::size_t k = 0; k < 2; ++k) {
            const double b = bgra[(pixel + k) * 4], g = bgra[(pixel + k) * 4 + 1], r = bgra[(pixel + k) * 4 + 2];
            yuyv[(pixel + k) * 2] = static_cast<std::uint8_t>(16 + 0.257 * r + 0.504 * g + 0.098 * b);
            u += static_cast<int>(128 - 0.148 * r - 0.291 * g + 0.439 * b);
            v += static_cast<int>(128 + 0.439 * r - 0.368 * g - 0.071 * b);
        }
        yuyv[pixel * 2 + 1] = static_cast<std::uint8_t>(std::clamp(u / 2, 0, 255));
        yuyv[pixel * 2 + 3] = static_cast<std::uint8_t>(std::clamp(v / 2, 0, 255));
    }
    return yuyv;
}

void yuyvConversion(benchmark::State& state) {
    const std::vector<std::uint8_t> yuyv = yuyvFrame();
    BgraImage image;
    measurePerFrame(state, [&] {
        convertYuyvToBgra(yuyv.data(), yuyv.size(), width, height, width * 2, image);
        benchmark::DoNotOptimize(image.pixels.data());
    });
}
BENCHMARK(yuyvConversion)->Name("yuyv_to_bgra/1280x720")->Unit(benchmark::kMillisecond);

void mjpegConversion(benchmark::State& state) {
    // Compressed as a USB camera does: 4:2:2, quality 85.
    tjhandle encoder = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    tjCompress2(encoder, bgraFrame().data(), width, width * 4, height, TJPF_BGRA, &jpeg, &size, TJSAMP_422, 85, 0);
    const CapturedFrame frame{std::make_shared<std::vector<std::uint8_t>>(jpeg, jpeg + size), PixelFormat::mjpeg,
                              width, height, 0, 0, 0};
    tjFree(jpeg);
    tjDestroy(encoder);
    FrameConverter converter;
    bool decoded = true;
    measurePerFrame(state, [&] {
        const auto view = converter.view(frame);
        benchmark::DoNotOptimize(view);
        decoded = decoded && view;
    });
    if (!decoded) state.SkipWithError("the frame does not decode");
    state.counters["jpeg_kib"] = static_cast<double>(size) / 1024;
}
BENCHMARK(mjpegConversion)->Name("mjpeg_to_bgra/1280x720")->Unit(benchmark::kMillisecond);

// The laser analysis alone, per frame, with the local detector selected.
void laserAnalysis(benchmark::State& state) {
    SyntheticLaserSceneSettings s;
    s.width = width;
    s.height = height;
    const NativeScreenMapping mapping = SyntheticLaserScene(s).mapping();
    LaserDetectors detectors;
    std::size_t index = 0;
    double time = 0;
    int hits = 0;
    const std::vector<double> times = measurePerFrame(state, [&] {
        const std::vector<std::uint8_t>& bytes = *footage()[index++ % cycleFrames];
        const BgraFrame frame{bytes.data(), bytes.size(), width, height, width * 4};
        hits += analyzeLaserFrame(frame, time += 1.0 / 30, mapping, {}, {}, detectors).hit().has_value();
    });
    state.counters["hits"] = hits;
    state.counters["p95_ms"] = percentile(times, 0.95);
}
BENCHMARK(laserAnalysis)->Name("laser_analysis/1280x720")->Unit(benchmark::kMillisecond)->Iterations(tarvona::bench::measuredCount(300));

// The whole road, paced in real time for a few seconds.
void laserRoad(benchmark::State& state) {
    const int seconds = static_cast<int>(state.range(0));
    footage();  // rendered before the clock runs
    SyntheticLaserSceneSettings s;
    s.width = width;
    s.height = height;
    const NativeScreenMapping mapping = SyntheticLaserScene(s).mapping();

    CameraInfo camera;
    camera.id = "synthetic";
    camera.name = "Synthetic";
    camera.formats = {{PixelFormat::bgra, 0, width, height, {{{1, 30}, {1, 30}}}}};
    const auto provider = [](std::uint64_t index) -> std::optional<CapturedFrame> {
        return CapturedFrame{footage()[index % cycleFrames], PixelFormat::bgra, width, height, width * 4, 0, 0};
    };
    auto backend = std::make_shared<SingleCameraBackend>(camera, [provider] {
        return std::make_unique<ReplayFrameSource>(width, height, 30, provider, ReplayFrameSource::Pacing::realTime);
    });

    std::vector<double> latencies;
    // Drops after the first report: the first second holds the detector's set-up.
    std::int64_t analysisDropped = 0;
    int reports = 0;
    MethodChannel app("tarvona_system/camera", ChannelSide::application);
    app.setMethodCallHandler([&](const MethodCall& call, std::shared_ptr<MethodResult> result) {
        const double now =
            std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
        if (call.method == "laserHit") latencies.push_back((now - *call.arguments.find("timestamp")->asNumber()) * 1000);
        if (call.method == "cameraFrameRate" && reports++ > 0) {
            analysisDropped += *call.arguments.find("analysisDropped")->asInt();
        }
        result->success();
    });
    const auto invoke = [&](const std::string& method, ChannelValue arguments) {
        bool answered = false;
        app.invokeMethod(method, std::move(arguments), [&](MethodResponse) { answered = true; });
        while (!answered) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    };

    for (auto _ : state) {
        CameraBridge bridge(nullptr, CameraBridgeOptions{backend, CameraClock::system()});
        ChannelValue::List h;
        for (double v : mapping.h()) h.push_back(v);
        invoke("setScreenMapping",
               ChannelValue::map({{"mapping", ChannelValue::map({{"h", h}, {"radial", 0.0}, {"aspect", mapping.aspect()}})},
                                  {"camera", ChannelValue::map({{"deviceId", "synthetic"}, {"width", width}, {"height", height}})}}));
        // The capture's start drops a mapping set before it; set it again after.
        invoke("configureLaserDetector", ChannelValue::map({{"width", width}, {"height", height}, {"fps", 30}}));
        invoke("setScreenMapping",
               ChannelValue::map({{"mapping", ChannelValue::map({{"h", h}, {"radial", 0.0}, {"aspect", mapping.aspect()}})},
                                  {"camera", ChannelValue::map({{"deviceId", "synthetic"}, {"width", width}, {"height", height}})}}));
        latencies.clear();
        analysisDropped = 0;
        reports = 0;
        QEventLoop loop;
        QTimer::singleShot(std::chrono::seconds(seconds), &loop, &QEventLoop::quit);
        loop.exec();
    }
    state.counters["hits"] = static_cast<double>(latencies.size());
    // Two pulses a second; the first comes while the local detector still learns.
    state.counters["expected_hits"] = seconds * 2.0 - 1;
    state.counters["dropped_per_s"] = reports > 1 ? static_cast<double>(analysisDropped) / (reports - 1) : 0;
    state.counters["latency_p50_ms"] = percentile(latencies, 0.5);
    state.counters["latency_p95_ms"] = percentile(latencies, 0.95);
}
BENCHMARK(laserRoad)->Name("laser_road/1280x720@30")->Arg(tarvona::bench::measuredCount(6, 1))->Iterations(tarvona::bench::measuredCount(1))->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) { return tarvona::bench::runQtBenchmarks(argc, argv); }
