/*
 * Runs the CameraBridge end to end for calibration: method calls go in through a channel, replayed
 * frames go through the camera backend, and replies and events come back on the main thread. The
 * fixture owns the window, the manual clock, the replay camera and the bridge. A test selects the
 * camera or lets a request start it, opens a request with callLater, feeds frames with deliver and
 * reads the collected answers. Mode controls held in memory show what the bridge wrote to the
 * camera. The clock moves with the frames, so time limits do not depend on the machine.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "tests/host_calibration/fake_calibration_host.h"
#include "tests/host_calibration/synthetic_board.h"
#include "tests/host_camera/bridge_harness.h"

namespace tarvona::host {
namespace {

using tarvona::testing::drainEvents;
using tarvona::testing::pumpEventsUntil;
using testing::answerAt;
using testing::ApplicationSide;
using testing::FakeModeControls;
using testing::ManualCameraClock;
using testing::ReplayCamera;

// The replay camera with a permission switch and mode controls in memory.
class ControlledBackend : public CameraBackend {
public:
    // Discovery, opening and timing are passed on to the wrapped backend; permission and mode
    // controls are answered here.
    explicit ControlledBackend(std::shared_ptr<CameraBackend> inner) : _inner(std::move(inner)) {}
    CameraDiscovery discover() override { return _inner->discover(); }
    CameraPermission permission() override { return allowed ? CameraPermission::authorized : CameraPermission::denied; }
    OpenedCamera open(const CameraInfo& camera) override { return _inner->open(camera); }
    std::optional<ActiveTiming> activeTiming(const CameraInfo& camera) override { return _inner->activeTiming(camera); }
    // The camera asked about is ignored: one set of controls is handed out, so a test sees the
    // bridge's writes in the same object.
    std::shared_ptr<CameraModeControls> modeControls(const CameraInfo&) override { return controls; }

    // Atomic, so a test can flip it whichever thread the bridge asks from.
    std::atomic<bool> allowed{true};
    std::shared_ptr<FakeModeControls> controls = FakeModeControls::webcam();

private:
    std::shared_ptr<CameraBackend> _inner;
};

// Three noisy frames of the synthetic board camera, in turn; made at the first
// frame a test asks for.
ReplayFrameSource::FrameProvider boardFrames() {
    return [](std::uint64_t index) -> std::optional<CapturedFrame> {
        const auto& camera = testing::boardCamera();
        // A function-local static is built once, on first use, and later frames share its buffers
        // through the pointers. The fixed seed repeats the same noise in each run.
        static const auto frames = [&] {
            SeededRandom random(11);
            std::vector<std::shared_ptr<const std::vector<std::uint8_t>>> noisy;
            for (int i = 0; i < 3; ++i) noisy.push_back(std::make_shared<std::vector<std::uint8_t>>(camera.frame(random, 4.0)));
            return noisy;
        }();
        const int width = camera.width();
        // Frames 0, 3 and 6 show the same picture, but each carries its own index. Rows are
        // packed, four bytes a pixel: 1280 pixels make a stride of 5120.
        return CapturedFrame{frames[index % frames.size()], PixelFormat::bgra, width, camera.height(), width * 4, 0, index};
    };
}

ChannelValue identityMapping() {
    ChannelValue::List h;
    // The 3x3 identity, row by row: a camera position maps to the same screen position.
    for (double v : {1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0}) h.push_back(v);
    return ChannelValue::map(
        {{"mapping", ChannelValue::map({{"h", h}, {"radial", 0.0}, {"aspect", 1280.0 / 720.0}})},
         {"camera", ChannelValue::map({{"deviceId", "replay"}, {"width", 1280}, {"height", 720}})}});
}

class BridgeCalibration : public ::testing::Test {
protected:
    // The window is shown and its first events are drained before the bridge exists, because a
    // later move counts as a change that ends a detection.
    BridgeCalibration() : camera(1280, 720, boardFrames()) {
        window.setGeometry(100, 100, 640, 480);
        window.show();
        drainEvents();
        backend = std::make_shared<ControlledBackend>(camera.backend());
        // The host's time limits follow the camera clock, not the machine's speed.
        bridge = std::make_unique<CameraBridge>(&window, CameraBridgeOptions{backend, clock.clock(), nullptr, clock.timer()});
    }

    // Selects the replay camera with the size its frames have. Tests that need an open camera
    // before their first request call this first.
    void configure() {
        app.value("configureLaserDetector",
                  ChannelValue::map({{"deviceId", "replay"}, {"width", 1280}, {"height", 720}, {"fps", 30}}));
    }
    // Calls a method whose answer comes later; the answer lands in answers.
    void callLater(const std::string& method, const ChannelValue& arguments = ChannelValue::map({})) {
        // Answers are stored in order of arrival, so with two requests open the index tells which
        // ended first, not which was asked first.
        caller.invokeMethod(method, arguments, [this](MethodResponse response) { answers.push_back(response); });
        drainEvents();  // the call reaches the bridge on the main thread
        bridge->waitUntilIdle();
    }
    // Delivers frames at 30 per second, each analysed before the next comes.
    void deliver(int count) {
        for (int i = 0; i < count; ++i) {
            // The counter carries on between calls, so time never runs back: frame 0 comes at 0 s,
            // frame 3 at 0.1 s. A camera must already be open, since the next line dereferences
            // it.
            clock.advanceTo(static_cast<double>(frame++) / 30.0);
            (*camera.opened)->deliverNext();
            bridge->waitUntilIdle();
        }
        // Replies posted to the main thread need a turn of the event loop before they land in
        // answers.
        drainEvents();
    }
    ChannelValue answer(std::size_t i) { return answerAt(answers, i); }
    // A reply without a text status gives a placeholder, so a comparison fails with a readable
    // message instead of dereferencing null.
    static std::string status(const ChannelValue& reply) {
        const ChannelValue* status = reply.find("status");
        return status && status->asText() ? *status->asText() : std::string("<no status>");
    }

    QWidget window;
    ApplicationSide app;
    MethodChannel caller{"tarvona_system/camera", ChannelSide::application};
    std::vector<MethodResponse> answers;
    ManualCameraClock clock;
    ReplayCamera camera;
    std::shared_ptr<ControlledBackend> backend;
    // Declared after the window, clock, camera and backend it was given, so it is destroyed before
    // them.
    std::unique_ptr<CameraBridge> bridge;
    int frame = 0;
};

TEST_F(BridgeCalibration, MarkersComeAsPngBuffersOrAnArgumentError) {
    const ChannelValue markers = app.value("calibrationMarkers", ChannelValue::map({{"tag", "TVS1A"}, {"count", 9}}));
    ASSERT_TRUE(markers.asList());
    ASSERT_EQ(markers.asList()->size(), 9u);
    const auto& png = *(*markers.asList())[0].asBytes();
    EXPECT_FALSE(QImage::fromData(png.data(), static_cast<int>(png.size()), "PNG").isNull());
    // 17 is one above the largest board; call, unlike value, returns the raw response, so the
    // error itself can be compared.
    EXPECT_EQ(app.call("calibrationMarkers", ChannelValue::map({{"tag", "TVS1A"}, {"count", 17}})),
              MethodResponse(MethodError{"argument", "Nieprawidłowa plansza", {}}));
    EXPECT_EQ(app.call("calibrationMarkers"), MethodResponse(MethodError{"argument", "Nieprawidłowa plansza", {}}));
}

TEST_F(BridgeCalibration, ReadsTheBoardFromCameraFramesAndLocksTheFocus) {
    // configure() is left out on purpose of the check: the request has to work with no camera
    // selected beforehand.
    callLater("detectCalibrationBoard", ChannelValue::map({{"tag", testing::boardTag}, {"count", 9}}));
    // The detection starts the camera itself.
    for (int i = 0; i < 20 && answers.empty(); ++i) deliver(1);
    const ChannelValue reply = answer(0);
    // A refusal may lack "ok"; it then compares as nullopt and prints the whole reply rather than
    // dereferencing null.
    ASSERT_EQ(reply.find("ok") ? reply.find("ok")->asBool() : std::nullopt, true) << reply.debugString();
    const auto& points = *reply.find("points")->asList();
    ASSERT_EQ(points.size(), 9u);
    const auto positions = testing::fittingBoardPositions();
    for (std::size_t i = 0; i < 9; ++i) {
        // Points come in marker order: entry i must be marker i, within one pixel. The message
        // counts from 1, the marker payloads from 0.
        const NormalisedPoint found{*points[i].find("x")->asNumber(), *points[i].find("y")->asNumber()};
        EXPECT_LT(testing::pixelError(testing::boardCamera(), found, positions[i]), 1.0) << "marker " << i + 1;
    }
    EXPECT_EQ(*reply.find("meta"), ChannelValue::map({{"deviceId", "replay"}, {"width", 1280}, {"height", 720}}));
    // The controls start with automatic focus at 1, so 0 proves that the lock was written.
    EXPECT_EQ(backend->controls->values[V4L2_CID_FOCUS_AUTO], 0);

    const auto progress = app.eventsOf("calibrationProgress");
    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(progress.front().onMainThread);
    EXPECT_EQ(*progress.front().arguments.find("tag")->asText(), testing::boardTag);
    EXPECT_EQ(*progress.back().arguments.find("ready")->asInt(), 9);
}

TEST_F(BridgeCalibration, BoardRequestsWithoutPermissionOrABoardAreRefusedAtOnce) {
    EXPECT_EQ(status(app.value("detectCalibrationBoard", ChannelValue::map({{"tag", "T"}, {"count", 4}}))),
              "Wymagana plansza z identyfikatorami.");
    // The same request now gets the other refusal, so permission is checked before the board.
    backend->allowed = false;
    EXPECT_EQ(status(app.value("detectCalibrationBoard", ChannelValue::map({{"tag", "T"}, {"count", 4}}))),
              "Nadaj aplikacji dostęp do kamery.");
}

TEST_F(BridgeCalibration, CancelAnswersTrueAtOnceAndEndsWhatWaits) {
    configure();
    callLater("detectCalibrationBoard", ChannelValue::map({{"tag", "OTHER"}, {"count", 9}}));
    callLater("cameraSnapshot");
    EXPECT_EQ(app.value("cancelCalibration"), ChannelValue(true));
    bridge->waitUntilIdle();
    // Both requests were open and no frame came. The detection is answered first with a status,
    // then the snapshot with null.
    EXPECT_EQ(status(answer(0)), "Kalibracja przerwana");
    EXPECT_TRUE(answer(1).isNull());
}

TEST_F(BridgeCalibration, SnapshotIsThePictureOfTheNextFrame) {
    configure();
    callLater("cameraSnapshot");
    deliver(1);
    const ChannelValue reply = answer(0);
    // A snapshot that failed is a null reply without an image, which the assertion below catches.
    const auto* png = reply.find("image") ? reply.find("image")->asBytes() : nullptr;
    ASSERT_TRUE(png);
    EXPECT_EQ(QImage::fromData(png->data(), static_cast<int>(png->size()), "PNG").size(), QSize(1280, 720));
    EXPECT_EQ(*reply.find("meta"), ChannelValue::map({{"deviceId", "replay"}, {"width", 1280}, {"height", 720}}));
}

TEST_F(BridgeCalibration, AWindowMoveEndsAWaitingBoardDetection) {
    configure();
    // The request must stay open while two frames pass, so it asks for another tag than
    // testing::boardTag.
    callLater("detectCalibrationBoard", ChannelValue::map({{"tag", "OTHER"}, {"count", 9}}));
    deliver(2);
    // Three pixels sideways are enough; the size stays the same.
    window.move(window.pos() + QPoint(3, 0));
    drainEvents();
    bridge->waitUntilIdle();
    EXPECT_EQ(status(answer(0)), "Zmieniono położenie lub rozmiar okna.");
    // The event may arrive after the reply, so the loop is pumped until it shows up; the count
    // then rules out a second one.
    pumpEventsUntil([&] { return !app.eventsOf("calibrationInvalidated").empty(); });
    EXPECT_EQ(app.eventsOf("calibrationInvalidated").size(), 1u);
}

TEST_F(BridgeCalibration, ExposureCheckTakesTheFramesUntilANewMappingEndsIt) {
    configure();
    app.value("setScreenMapping", identityMapping());
    EXPECT_EQ(backend->controls->values[V4L2_CID_FOCUS_AUTO], 0);
    // Here "h" is a number instead of nine values, so the request is refused at once and takes
    // answer 0. The valid request below therefore gets answer 1.
    callLater("prepareLaserExposure", ChannelValue::map({{"mapping", ChannelValue::map({{"h", 1}})}}));
    EXPECT_EQ(status(answer(0)), "Kamera nie jest gotowa do pomiaru ekspozycji.");

    callLater("prepareLaserExposure", identityMapping());
    EXPECT_EQ(backend->controls->values[V4L2_CID_EXPOSURE_AUTO], V4L2_EXPOSURE_APERTURE_PRIORITY);
    // Three frames cover a tenth of a second at most, far less than the 3 s the check waits for
    // the exposure to settle, so no verdict can come yet.
    deliver(3);
    EXPECT_EQ(answers.size(), 1u);
    // An empty map clears the mapping, which ends the running check and releases the focus.
    app.value("setScreenMapping", ChannelValue::map({}));
    EXPECT_EQ(status(answer(1)), "Przygotowanie kamery przerwane.");
    EXPECT_EQ(backend->controls->values[V4L2_CID_FOCUS_AUTO], 1);  // no mapping: focus follows again
}

}  // namespace
}  // namespace tarvona::host
