/*
 * Runs a CaptureSession over fake V4L2 cameras and checks which camera it selects, what status it
 * reports and what it releases. A start first tears down the old capture, then selects the camera
 * and sets its format, and streams only when that has worked; the recorded steps show how far it
 * came. A generation number ties the end of a source to the capture it belonged to. The last test
 * uses a replay source instead, to get a rate other than the requested one.
 */
#include <gtest/gtest.h>

#include "host/camera/core/capture_session.h"
#include "host/camera/core/replay_frame_source.h"
#include "host/camera/v4l2_cameras.h"
#include "tests/support/fake_v4l2_io.h"

namespace tarvona::host {
namespace {

using testing::FakeV4l2Device;
using testing::FakeV4l2Io;

class CaptureSessionOnV4l2 : public ::testing::Test {
protected:
    void add(FakeV4l2Device device) { io->addDevice(std::move(device)); }

    // Starts with the steps recorded in order.
    void start(const CaptureRequest& request) {
        // Cleared on every start, so that a test which starts several times sees the steps of the
        // last one alone.
        steps.clear();
        CaptureSession::StartSteps hooks;
        hooks.afterTeardown = [this] { steps.push_back("teardown"); };
        hooks.beforeStreaming = [this] { steps.push_back("streaming"); };
        session.start(request, hooks);
    }

    std::shared_ptr<FakeV4l2Io> io = std::make_shared<FakeV4l2Io>();
    // Has to follow io: members are initialised in order of declaration and this initializer reads
    // io.
    CaptureSession session{std::make_shared<V4l2Cameras>(io)};
    std::vector<std::string> steps;
};

TEST_F(CaptureSessionOnV4l2, StartsTheRequestedFormat) {
    FakeV4l2Device camera;
    camera.formats = {{V4L2_PIX_FMT_MJPEG, 1920, 1080, {{1, 30}}}, {V4L2_PIX_FMT_MJPEG, 1280, 720, {{1, 60}, {1, 30}}}};
    add(camera);
    EXPECT_EQ(session.status(), "Kamera nieuruchomiona");
    start({1280, 720, 30, std::nullopt, std::nullopt});
    EXPECT_TRUE(session.running());
    EXPECT_EQ(session.status(), "Kamera uruchomiona: 1280×720 @ 30 kl./s");
    // The teardown step runs even on the first start, when there is no earlier capture to end.
    EXPECT_EQ(steps, (std::vector<std::string>{"teardown", "streaming"}));
    EXPECT_EQ(io->lastFormat("video0")->width, 1280u);
    // The size offers 60 fps first, so a denominator of 30 shows that the requested rate was set
    // and not the best one.
    EXPECT_EQ(io->lastInterval("video0")->denominator, 30u);
    EXPECT_EQ(session.heldCameraId(), std::optional<std::string>("0x1200000046d0825"));

    const CaptureStateReport state = session.captureState({1280, 720, 30, std::nullopt, std::nullopt});
    EXPECT_EQ(state.requested, "1280x720@30");
    EXPECT_EQ(state.active, "1280x720");
    EXPECT_DOUBLE_EQ(*state.minFrameDuration, 1.0 / 30);
    EXPECT_TRUE(state.formatLocked);

    // A stop keeps the status and releases the camera.
    session.stop();
    EXPECT_FALSE(session.running());
    EXPECT_EQ(session.status(), "Kamera uruchomiona: 1280×720 @ 30 kl./s");
    EXPECT_FALSE(session.captureState({}).formatLocked);
    EXPECT_EQ(io->openDescriptors(), 0);
}

TEST_F(CaptureSessionOnV4l2, EveryFailureHasItsStatus) {
    FakeV4l2Device camera;
    camera.card = "Kamera A";
    add(camera);
    FakeV4l2Device noStreaming;
    noStreaming.node = "video2";
    noStreaming.card = "Kamera B";
    // Each camera sits on its own USB port, because the port is part of the id and equal ids could
    // not be told apart.
    noStreaming.usb->ports = "3";
    // V4L2_CAP_STREAMING is left out, so the camera can be found by name but cannot deliver
    // images.
    noStreaming.capabilities = V4L2_CAP_VIDEO_CAPTURE;
    add(noStreaming);
    FakeV4l2Device busy;
    busy.node = "video4";
    busy.card = "Kamera C";
    busy.usb->ports = "4";
    // This camera opens normally and fails only when its format is set, which is why its status
    // gives the reason for a format failure.
    busy.setFormatError = EBUSY;
    add(busy);

    const std::string cannotOpen = "Nie można otworzyć wybranej kamery. Sprawdź połączenie USB i inne aplikacje.";
    struct Case {
        const char* what;
        CaptureRequest request;
        std::string status;
    };
    // An id takes precedence over a name and is never replaced by it: 0x99 fails although Kamera A
    // is there. An empty id still counts as given, so it fails too and does not fall back to the
    // first camera.
    const Case cases[] = {
        {"an id that names no camera, though the name does", {1280, 720, 30, "0x99", "Kamera A"}, cannotOpen},
        {"an empty id", {1280, 720, 30, "", std::nullopt}, cannotOpen},
        {"a name that names no camera", {1280, 720, 30, std::nullopt, "Kamera Z"}, cannotOpen},
        {"a camera without streaming", {1280, 720, 30, std::nullopt, "Kamera B"},
         "Nie można uruchomić odbioru obrazu kamery."},
        {"a rate above the format's", {1280, 720, 31, std::nullopt, "Kamera A"},
         "Wybrany format 1280×720 @ 31 kl./s nie jest dostępny. Wybierz inny format."},
        {"a size the camera lacks", {640, 480, 30, std::nullopt, std::nullopt},
         "Wybrany format 640×480 @ 30 kl./s nie jest dostępny. Wybierz inny format."},
        {"a camera another program holds", {1280, 720, 30, std::nullopt, "Kamera C"},
         "Nie można ustawić formatu kamery: kamera jest używana przez inną aplikację"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.request);
        EXPECT_FALSE(session.running());
        EXPECT_EQ(session.status(), c.status);
        // A failed start has already ended the old capture, but it must not reach the streaming
        // step.
        EXPECT_EQ(steps, std::vector<std::string>{"teardown"});
        // Some of these cases fail after the camera was opened, so its descriptor has to be closed
        // on that path as well.
        EXPECT_EQ(io->openDescriptors(), 0);
    }
}

TEST_F(CaptureSessionOnV4l2, TheNameAloneChoosesAndNoRequestTakesTheFirstCamera) {
    FakeV4l2Device first;
    first.card = "Pierwsza";
    add(first);
    FakeV4l2Device second;
    second.node = "video2";
    second.card = "Druga";
    second.usb->ports = "5";
    add(second);
    EXPECT_EQ(session.selectedDevice({})->name, "Pierwsza");
    EXPECT_EQ(session.selectedDevice({1280, 720, 30, std::nullopt, "Druga"})->handle, "video2");
    // The id names port 5, the second camera, and the name names the first one; the id decides.
    EXPECT_EQ(session.selectedDevice({1280, 720, 30, "0x1500000046d0825", "Pierwsza"})->name, "Druga");
}

TEST_F(CaptureSessionOnV4l2, AVanishedSourceIsReleasedOnlyForItsOwnCapture) {
    add(FakeV4l2Device{});
    start({});
    ASSERT_TRUE(session.running());
    const std::uint64_t first = session.generation();
    start({});  // a restart makes a new capture
    // The end of the first capture may be reported late, after the restart. Its old generation no
    // longer matches, so the new capture must stay untouched.
    EXPECT_FALSE(session.sourceEnded(first));
    EXPECT_TRUE(session.running());
    EXPECT_TRUE(session.sourceEnded(session.generation()));
    EXPECT_FALSE(session.running());
    EXPECT_EQ(io->openDescriptors(), 0);
}

TEST(CaptureSession, ARateTheCameraDoesNotKeepIsNamedInTheStatus) {
    CameraInfo info;
    info.id = "replay";
    info.name = "Nagranie";
    // The camera claims 5 to 30 frames per second but runs at 30 whatever is asked.
    info.formats = {{PixelFormat::bgra, 0, 8, 8, {{{1, 30}, {1, 5}}}}};
    // The source yields no frames at all, as the test needs only the rate of 30 that it reports
    // once started.
    auto backend = std::make_shared<SingleCameraBackend>(info, [] {
        return std::make_unique<ReplayFrameSource>(8, 8, 30, [](std::uint64_t) { return std::nullopt; },
                                                   ReplayFrameSource::Pacing::manual);
    });
    CaptureSession session(backend);
    session.start({8, 8, 20, std::nullopt, std::nullopt}, {});
    EXPECT_TRUE(session.running());
    // 20 fps lies within the claimed range, so the start is not refused. The status gives the real
    // rate first and adds the chosen one because the two differ.
    EXPECT_EQ(session.status(), "Kamera uruchomiona: 8×8 @ 30 kl./s (wybrano 8×8 @ 20 kl./s)");
}

}  // namespace
}  // namespace tarvona::host
