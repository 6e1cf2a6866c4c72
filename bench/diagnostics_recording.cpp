// An eight-second camera diagnostics recording through the whole frame road: a
// 1280 × 720 camera paced at 30 frames per second in real time, laser analysis
// under a screen mapping, and the recorder converting and storing every frame
// as PNG on its writer queue. Reports frames received, saved and dropped
// ("saved_percent" is the share saved; the target is at least 95 on two cores,
// e.g. under `taskset -c 0,1`), for BGRA and for MJPEG camera frames, beside a
// plain copy of the frame (the median of copies taken before and after each
// recording). The recordings are deleted.

#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <filesystem>
#include <optional>
#include <vector>

#include "bench/copy_reference.h"
#include "bench/projected_footage.h"
#include "bench/qt_benchmark_main.h"
#include "engine/method_channel.h"
#include "host/camera/camera_bridge.h"
#include "host/camera/core/replay_frame_source.h"

namespace {

using namespace tarvona;
using namespace tarvona::host;

constexpr int width = 1280;
constexpr int height = 720;
const int cycleFrames = tarvona::bench::measuredCount(60, 12);  // two seconds (a smoke run's 0.4 s), repeated

// Two seconds of camera frames in the given format, made before the clock runs.
std::vector<std::shared_ptr<const std::vector<std::uint8_t>>> footage(PixelFormat format) {
    const SyntheticLaserScene scene(tarvona::bench::projectedFootage(width, height, cycleFrames));
    tjhandle encoder = tjInitCompress();
    std::vector<std::shared_ptr<const std::vector<std::uint8_t>>> frames;
    std::vector<std::uint8_t> bgra;
    for (int i = 0; i < cycleFrames; ++i) {
        scene.render(i, bgra);
        if (format == PixelFormat::mjpeg) {
            unsigned char* jpeg = nullptr;
            unsigned long size = 0;
            tjCompress2(encoder, bgra.data(), width, width * 4, height, TJPF_BGRA, &jpeg, &size, TJSAMP_422, 85, 0);
            frames.push_back(std::make_shared<std::vector<std::uint8_t>>(jpeg, jpeg + size));
            tjFree(jpeg);
        } else {
            frames.push_back(std::make_shared<std::vector<std::uint8_t>>(bgra));
        }
    }
    tjDestroy(encoder);
    return frames;
}

void recording(benchmark::State& state) {
    const auto format = static_cast<PixelFormat>(state.range(0));
    const auto frames = footage(format);
    CameraInfo camera;
    camera.id = "synthetic";
    camera.name = "Synthetic";
    camera.formats = {{format, 0, width, height, {{{1, 30}, {1, 30}}}}};
    const auto provider = [&frames, format](std::uint64_t index) -> std::optional<CapturedFrame> {
        return CapturedFrame{frames[index % cycleFrames], format, width, height,
                             format == PixelFormat::bgra ? width * 4 : 0, 0, 0};
    };
    auto backend = std::make_shared<SingleCameraBackend>(camera, [provider] {
        return std::make_unique<ReplayFrameSource>(width, height, 30, provider, ReplayFrameSource::Pacing::realTime);
    });

    MethodChannel app("tarvona_system/camera", ChannelSide::application);
    app.setMethodCallHandler([](const MethodCall&, std::shared_ptr<MethodResult> result) { result->success(); });
    const auto invoke = [&](const std::string& method, ChannelValue arguments) {
        std::optional<MethodResponse> reply;
        app.invokeMethod(method, std::move(arguments), [&](MethodResponse response) { reply = std::move(response); });
        while (!reply) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const ChannelValue* value = std::get_if<ChannelValue>(&*reply);
        return value ? *value : ChannelValue();
    };

    const NativeScreenMapping mapping = SyntheticLaserScene(tarvona::bench::projectedFootage(width, height, cycleFrames)).mapping();
    ChannelValue::List h;
    for (const double v : mapping.h()) h.push_back(v);
    const ChannelValue mappingArguments = ChannelValue::map(
        {{"mapping", ChannelValue::map({{"h", h}, {"radial", 0.0}, {"aspect", mapping.aspect()}})},
         {"camera", ChannelValue::map({{"deviceId", "synthetic"}, {"width", width}, {"height", height}})}});

    // A smoke run records for an eighth of the time: the bridge's time-outs pass
    // eight times as fast.
    CameraBridgeOptions options{backend, CameraClock::system()};
    if (tarvona::bench::smokeRun()) {
        options.detectorTimer = [](std::chrono::milliseconds delay, std::function<void()> task) {
            // Called from the bridge's queues: the timer is made on the main thread.
            QMetaObject::invokeMethod(QCoreApplication::instance(), [delay, task = std::move(task)] {
                QTimer::singleShot(delay / 8, QCoreApplication::instance(), task);
            });
        };
    }
    tarvona::bench::InterleavedCopies<> copies(state, static_cast<std::size_t>(width) * height * 4);
    ChannelValue summary;
    for (auto _ : state) {
        state.PauseTiming();
        copies.take();
        state.ResumeTiming();
        CameraBridge bridge(nullptr, options);
        invoke("configureLaserDetector", ChannelValue::map({{"width", width}, {"height", height}, {"fps", 30}}));
        invoke("setScreenMapping", mappingArguments);
        summary = invoke("recordCameraDiagnostics", ChannelValue::map({{"includeFrames", true}}));
        if (const ChannelValue* path = summary.find("path"); path && path->asText()) {
            std::filesystem::remove_all(*path->asText());
        }
    }
    const auto count = [&](const char* key) {
        const ChannelValue* value = summary.find(key);
        return value && value->asInt() ? static_cast<double>(*value->asInt()) : -1.0;
    };
    state.counters["received"] = count("received");
    state.counters["saved"] = count("saved");
    state.counters["dropped"] = count("dropped");
    state.counters["saved_percent"] = count("received") > 0 ? 100 * count("saved") / count("received") : 0;
    state.counters["analysis_dropped"] = count("analysisDropped");
    state.counters["camera_dropped"] = count("cameraDropped");
    copies.take();
    state.counters["copy_ms"] = copies.medianMilliseconds();
}
BENCHMARK(recording)->Name("diagnostics_recording/1280x720@30/bgra")->Arg(static_cast<int>(PixelFormat::bgra))
    ->Iterations(tarvona::bench::measuredCount(1))->Unit(benchmark::kSecond);
BENCHMARK(recording)->Name("diagnostics_recording/1280x720@30/mjpeg")->Arg(static_cast<int>(PixelFormat::mjpeg))
    ->Iterations(tarvona::bench::measuredCount(1))->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) { return tarvona::bench::runQtBenchmarks(argc, argv); }
