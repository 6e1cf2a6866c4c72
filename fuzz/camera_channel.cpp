// The host's readers of channel arguments: the first byte picks a method of the
// camera or camera-controls channel, the rest is the message that the codec
// decodes into its arguments. The bridge runs over one replay camera; its
// delayed tasks never run, so a call that waits for frames stays pending.
#include <QCoreApplication>
#include <QWidget>
#include <array>
#include <memory>

#include "engine/method_channel.h"
#include "fuzz/support/fuzz_bytes.h"
#include "fuzz/support/fuzz_events.h"
#include "host/call_arguments.h"
#include "host/camera/camera_bridge.h"
#include "host/camera/core/replay_frame_source.h"

using namespace tarvona;
using namespace tarvona::host;

namespace {

constexpr std::array<const char*, 17> cameraMethods{
    "setLaserExperiment",   "setLaserFilterStrength", "configureLaserDetector", "prepareLaserExposure",
    "beginStationTuning",   "measureStationPattern",  "finishStationTuning",    "sceneReference",
    "cancelStationTuning",  "calibrationMarkers",     "cameraSnapshot",         "recordDetectionDecision",
    "setScreenMapping",     "cancelCalibration",      "detectCalibrationBoard", "getControls",
    "setControl"};

std::shared_ptr<CameraBackend> replayBackend() {
    CameraInfo camera;
    camera.id = "replay";
    camera.name = "Nagranie";
    camera.formats = {{PixelFormat::bgra, 0, 64, 48, {{{1, 30}, {1, 30}}}}};
    const auto frames = [](std::uint64_t index) -> std::optional<CapturedFrame> {
        static const auto grey = std::make_shared<const std::vector<std::uint8_t>>(64 * 48 * 4, 90);
        return CapturedFrame{grey, PixelFormat::bgra, 64, 48, 64 * 4, 0, index};
    };
    return std::make_shared<SingleCameraBackend>(camera, [frames] {
        return std::make_unique<ReplayFrameSource>(64, 48, 30, frames, ReplayFrameSource::Pacing::manual);
    });
}

struct Host {
    QWidget window;
    CameraBridge bridge{&window, CameraBridgeOptions{replayBackend(), CameraClock::system(), nullptr,
                                                     [](std::chrono::milliseconds, std::function<void()>) {}}};
    MethodChannel camera{"tarvona_system/camera", ChannelSide::application};
    MethodChannel controls{"tarvona_system/camera_controls", ChannelSide::application};
};

// Every reader of the host's argument rule, on every key the arguments hold.
void readEveryKey(const ChannelValue& arguments) {
    const CallArguments reader(arguments);
    const ChannelValue::Map* map = arguments.asMap();
    if (!map) return;
    for (const auto& [key, value] : *map) {
        reader.integer(key);
        reader.real(key);
        reader.boolean(key);
        reader.text(key);
        reader.bytes(key);
        reader.volume(key, 0.5f);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::fuzzApplication();
    static Host* host = new Host;
    fuzzing::FuzzBytes input(data, size);
    const std::string method = cameraMethods[input.byte() % cameraMethods.size()];
    const std::string_view message = input.rest();
    const auto decoded = message_codec::decode(ByteBuffer(message.begin(), message.end()));
    if (!decoded.value) return 0;
    readEveryKey(*decoded.value);

    const bool onControls = method == "getControls" || method == "setControl";
    (onControls ? host->controls : host->camera).invokeMethod(method, *decoded.value, [](const MethodResponse&) {});
    host->bridge.waitUntilIdle();
    QCoreApplication::processEvents();
    host->bridge.waitUntilIdle();
    QCoreApplication::processEvents();
    return 0;
}
