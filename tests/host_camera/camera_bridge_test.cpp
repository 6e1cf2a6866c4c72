/*
 * Drives a CameraBridge through its named methods and checks the replies and the events that come
 * back, first over a replay camera whose frames the test delivers by hand, then over the V4L2
 * layer with a fake device. Each fixture owns the window, the clock and the camera side, and
 * builds the bridge from them last. Replies are read at once, but events need the event loop: a
 * test lets it run, waits until the bridge is idle, and lets it run again before it reads what
 * arrived.
 */
#include <gtest/gtest.h>

#include "tests/host_camera/bridge_harness.h"
#include "tests/support/fake_v4l2_io.h"
#include "host/camera/v4l2_cameras.h"

namespace tarvona::host {
namespace {

using testing::ApplicationSide;
using testing::FakeV4l2Device;
using testing::FakeV4l2Io;
using testing::ManualCameraClock;
using testing::ReplayCamera;
using tarvona::testing::drainEvents;
using tarvona::testing::pumpEventsUntil;

// A blank BGRA frame of any size, shared between frames.
ReplayFrameSource::FrameProvider blankFrames(int width, int height, std::uint64_t count) {
    // The cast comes first so that the product is computed in std::size_t. The lambda below holds
    // the shared pointer by value, which keeps the one buffer alive as long as the provider
    // exists.
    auto bytes = std::make_shared<std::vector<std::uint8_t>>(static_cast<std::size_t>(width) * height * 4, 40);
    return [=](std::uint64_t index) -> std::optional<CapturedFrame> {
        // Indexes start at 0, so a count of 100 gives frames 0 to 99 and then the end of the
        // recording.
        if (index >= count) return std::nullopt;
        // Rows have no padding: at four bytes per pixel a row of 64 pixels takes 256 bytes.
        return CapturedFrame{bytes, PixelFormat::bgra, width, height, width * 4, 0, 0};
    };
}

// Builds a complete argument for setScreenMapping: the nine numbers of a 3×3 identity matrix, no
// radial term, and the aspect as width over height, 64 / 48 = 1.33. The camera entry carries the
// size the mapping was made for, so it has to match the configured format.
ChannelValue identityMapping(std::int64_t width, std::int64_t height) {
    ChannelValue::List h;
    for (double v : {1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0}) h.push_back(v);
    return ChannelValue::map(
        {{"mapping", ChannelValue::map({{"h", h}, {"radial", 0.0}, {"aspect", double(width) / double(height)}})},
         {"camera", ChannelValue::map({{"deviceId", "replay"}, {"width", width}, {"height", height}})}});
}

// Collects the texts in order of arrival, so a comparison with a list checks the number of events
// as well as their wording. Drain the events before calling it, or late ones are missed.
std::vector<std::string> invalidationTexts(const ApplicationSide& app) {
    std::vector<std::string> texts;
    for (const auto& event : app.eventsOf("calibrationInvalidated")) {
        // An event without text becomes a visible placeholder, so the comparison fails with a
        // readable message instead of dereferencing null.
        texts.push_back(event.arguments.asText() ? *event.arguments.asText() : "<none>");
    }
    return texts;
}

// Gives each test a shown window and a bridge over a replay camera of 64×48. Nothing is captured
// until configure() has been called, and deliver() relies on the source which that call opens.
class BridgeWithReplay : public ::testing::Test {
protected:
    explicit BridgeWithReplay(ReplayCamera replay = ReplayCamera(64, 48, blankFrames(64, 48, 1000)))
        : camera(std::move(replay)) {
        // The window is placed, shown and its pending events handled before the bridge exists, so
        // the first placement cannot be taken for a move of the projection window.
        window.setGeometry(100, 100, 640, 480);
        window.show();
        drainEvents();
        bridge = std::make_unique<CameraBridge>(&window, CameraBridgeOptions{camera.backend(), clock.clock()});
    }

    // Asks for the first format the replay camera declares, so it also suits a derived fixture
    // with another size. The extra entries are set last and replace the defaults: {"fps", 31}
    // turns the request into 64×48 at 31.
    ChannelValue configure(ChannelValue::Map extra = {}) {
        ChannelValue arguments = ChannelValue::map({{"deviceId", "replay"},
                                                    {"width", camera.info.formats[0].width},
                                                    {"height", camera.info.formats[0].height},
                                                    {"fps", 30}});
        for (auto& [key, value] : extra) arguments.set(key, value);
        return app.value("configureLaserDetector", arguments);
    }

    // Delivers frames at 30 per second, each analysed before the next comes.
    void deliver(int count) {
        // The frame counter lives in the fixture, so a second call continues the time line: after
        // deliver(30) has used 0/30 to 29/30, deliver(1) sets the clock to exactly 1.0 s. The
        // clock must be set before the frame goes out, since the frame is timed by it.
        for (int i = 0; i < count; ++i) {
            clock.now->store(static_cast<double>(frame++) / 30.0);
            (*camera.opened)->deliverNext();
            // Waiting here keeps a frame from arriving while the last one is still being analysed,
            // which is what lets the frame-rate test expect analysisDropped to be 0.
            bridge->waitUntilIdle();
        }
        // Events raised by the analysis reach the application side only when the event loop runs.
        drainEvents();
    }

    QWidget window;
    ApplicationSide app;
    ManualCameraClock clock;
    ReplayCamera camera;
    // Declared after the window, the clock and the camera, so it is destroyed before them and its
    // pointer to the window stays valid to the end.
    std::unique_ptr<CameraBridge> bridge;
    int frame = 0;
};

// Method names are matched with their case. A wrong case, an unknown name and an empty name all
// get NotImplemented, and the exact spelling at the end shows that the method itself is there.
TEST_F(BridgeWithReplay, NamesAreExact) {
    for (const char* name : {"listdevices", "ListDevices", "configurelaserdetector", "frobnicate", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(app.call(name), MethodResponse{NotImplemented{}});
    }
    EXPECT_TRUE(app.value("listDevices").isMap());
}

// Bad arguments to these methods lead to a fixed reply, not to a missing one. Only the detection
// decision answers with an error, and only for an argument that is no map: a map holding just an
// empty reason is accepted.
TEST_F(BridgeWithReplay, MalformedArgumentsGetTheFixedAnswers) {
    const MethodError noDecision{"argument", "Brak decyzji detektora", {}};
    EXPECT_EQ(app.call("recordDetectionDecision", "accepted"), MethodResponse{noDecision});
    EXPECT_EQ(app.call("recordDetectionDecision", ChannelValue::map({{"reason", ""}})), MethodResponse{ChannelValue(true)});
    // A scene reference that cannot be read, be it a number or a text in place of the bytes, is
    // answered with null and not with an error.
    EXPECT_EQ(app.call("sceneReference", 5), MethodResponse{ChannelValue()});
    EXPECT_EQ(app.call("sceneReference", ChannelValue::map({{"rgba", "not bytes"}})), MethodResponse{ChannelValue()});
    EXPECT_EQ(app.call("setLaserExperiment", "local"), MethodResponse{ChannelValue(true)});
    EXPECT_EQ(app.call("setLaserFilterStrength", ChannelValue::map({{"strength", "x"}})),
              MethodResponse{ChannelValue(true)});
    EXPECT_EQ(app.call("setLaserFilterStrength"), MethodResponse{ChannelValue(true)});
    EXPECT_EQ(app.call("cancelStationTuning"), MethodResponse{ChannelValue(true)});
}

TEST_F(BridgeWithReplay, ListsCamerasWithTheirFormats) {
    const ChannelValue reply = app.value("listDevices");
    EXPECT_EQ(*reply.find("permission"), ChannelValue("authorized"));
    const ChannelValue::List& devices = *reply.find("devices")->asList();
    ASSERT_EQ(devices.size(), 1u);
    // The entry is compared as a whole, so a key that is added, lost or renamed fails here.
    EXPECT_EQ(devices[0], ChannelValue::map({{"id", "replay"},
                                             {"name", "Nagranie"},
                                             {"index", 0},
                                             {"deviceType", "Kamera USB / zewnetrzna"},
                                             {"position", "unspecified"},
                                             {"modelId", ""},
                                             {"formats", ChannelValue::List{ChannelValue::map(
                                                             {{"width", 64},
                                                              {"height", 48},
                                                              {"maxFps", 30},
                                                              {"label", "64x48 @ 30 fps"}})}},
                                             {"connected", true},
                                             {"suspended", false}}));
    // Asking for permission returns the same device list, so the application needs no second call.
    EXPECT_EQ(*app.value("requestPermission").find("devices"), *reply.find("devices"));
}

TEST_F(BridgeWithReplay, ListsTheScreens) {
    const ChannelValue reply = app.value("listDisplays");
    const ChannelValue::List& displays = *reply.find("displays")->asList();
    ASSERT_FALSE(displays.empty());
    EXPECT_EQ(*displays[0].find("id"), ChannelValue(0));
    EXPECT_EQ(*displays[0].find("primary"), ChannelValue(true));
    // Only the presence of these keys is checked, because their values depend on the screen of the
    // machine that runs the test.
    for (const char* key : {"name", "index", "width", "height", "visibleWidth", "visibleHeight", "scale"}) {
        EXPECT_TRUE(displays[0].contains(key)) << key;
    }
}

TEST_F(BridgeWithReplay, ConfigurationRestartsOnlyWhenItMust) {
    EXPECT_EQ(configure(), ChannelValue::map({{"running", true}, {"status", "Kamera uruchomiona: 64×48 @ 30 kl./s"}}));
    app.call("setScreenMapping", identityMapping(64, 48));
    // The counter of opened sources tells a real restart from a mere change of settings, which the
    // reply alone would not show.
    EXPECT_EQ(camera.opens->load(), 1);

    // The same camera and format with new thresholds keeps the capture and the mapping.
    EXPECT_EQ(*configure({{"minArea", 5}, {"maxArea", 3}}).find("running"), ChannelValue(true));
    // The reversed areas are no reason for a refusal either: maxArea 3 is raised above minArea 5
    // and the capture runs on.
    EXPECT_EQ(camera.opens->load(), 1);
    drainEvents();
    EXPECT_TRUE(invalidationTexts(app).empty());

    // "restart" restarts and the mapping made for the old capture is dropped once.
    configure({{"restart", true}});
    EXPECT_EQ(camera.opens->load(), 2);
    // This second restart opens the camera again but finds no mapping to drop, so one text is
    // expected for two restarts.
    configure({{"restart", true}});
    drainEvents();
    EXPECT_EQ(invalidationTexts(app), std::vector<std::string>{"Uruchomiono kamerę ponownie. Powtórz kalibrację."});
}

TEST_F(BridgeWithReplay, AFormatTheCameraLacksIsRefusedWithItsStatus) {
    EXPECT_EQ(configure({{"fps", 31}}),
              ChannelValue::map({{"running", false},
                                 {"status", "Wybrany format 64×48 @ 31 kl./s nie jest dostępny. Wybierz inny format."}}));
    const ChannelValue state = app.value("cameraCaptureState");
    // The refused request is still what the state reports as requested, while the format stays
    // unlocked because no capture runs.
    EXPECT_EQ(*state.find("requested"), ChannelValue("64x48@31"));
    EXPECT_EQ(*state.find("formatLocked"), ChannelValue(false));
}

TEST_F(BridgeWithReplay, StopKeepsTheMappingAndSaysNothing) {
    configure();
    app.call("setScreenMapping", identityMapping(64, 48));
    EXPECT_EQ(app.value("stopLaserDetector"), ChannelValue(true));
    EXPECT_EQ(app.value("cancelCalibration"), ChannelValue(true));
    const ChannelValue state = app.value("cameraCaptureState");
    EXPECT_EQ(*state.find("formatLocked"), ChannelValue(false));
    // The last active size survives the stop, so formatLocked, not active, tells whether the
    // camera is held.
    EXPECT_EQ(*state.find("active"), ChannelValue("64x48"));
    drainEvents();
    EXPECT_TRUE(invalidationTexts(app).empty());
    // The capture is down, so the next configuration starts it again; that start
    // is what drops the mapping.
    EXPECT_EQ(*configure().find("running"), ChannelValue(true));
    drainEvents();
    EXPECT_EQ(invalidationTexts(app), std::vector<std::string>{"Uruchomiono kamerę ponownie. Powtórz kalibrację."});
}

TEST_F(BridgeWithReplay, TheFirstFrameRateReportComesWithTheThirtyFirstFrame) {
    configure();
    // Thirty frames cover the times 0/30 to 29/30, just short of a second. The next one comes at
    // 1.0 s and closes the first measurement: 30 intervals in 1 s give 30.0 fps.
    deliver(30);
    EXPECT_TRUE(app.eventsOf("cameraFrameRate").empty());
    deliver(1);
    const auto reports = app.eventsOf("cameraFrameRate");
    ASSERT_EQ(reports.size(), 1u);
    // Frames are analysed away from the main thread, but an event has to be handed to the
    // application on it.
    EXPECT_TRUE(reports[0].onMainThread);
    EXPECT_EQ(reports[0].arguments,
              ChannelValue::map({{"fps", 30.0}, {"width", 64}, {"height", 48}, {"analysisDropped", 0}}));
}

TEST_F(BridgeWithReplay, AnInvalidMappingClearsSilently) {
    configure();
    ChannelValue bad = identityMapping(64, 48);
    bad.find("mapping");
    // The nested map is copied out, changed and set back, so that the argument differs from the
    // valid one in radial alone.
    ChannelValue mapping = *bad.find("mapping");
    mapping.set("radial", 0.31);
    bad.set("mapping", mapping);
    // The reply is true for this mapping and for an empty map alike, so a caller cannot tell from
    // it whether a mapping is in use.
    EXPECT_EQ(app.value("setScreenMapping", bad), ChannelValue(true));
    EXPECT_EQ(app.value("setScreenMapping", ChannelValue::Map{}), ChannelValue(true));
    deliver(3);
    EXPECT_TRUE(invalidationTexts(app).empty());
}

TEST_F(BridgeWithReplay, AMovedWindowInvalidatesTheMappingOnce) {
    configure();
    window.move(window.pos());  // no change: nothing happens
    app.call("setScreenMapping", identityMapping(64, 48));
    window.resize(window.size());
    // The first drain brings the window events to the bridge, the wait lets the work they cause
    // finish, and the second drain collects the events from that work. Without all three an
    // unwanted invalidation could go unnoticed.
    drainEvents();
    bridge->waitUntilIdle();
    drainEvents();
    EXPECT_TRUE(invalidationTexts(app).empty());

    // A shift of a single pixel is enough, as the mapping ties camera points to exact places in
    // the window.
    window.move(window.pos() + QPoint(1, 0));
    drainEvents();
    bridge->waitUntilIdle();
    window.move(window.pos() + QPoint(5, 0));  // the mapping is gone: nothing more to say
    drainEvents();
    bridge->waitUntilIdle();
    drainEvents();
    EXPECT_EQ(invalidationTexts(app), std::vector<std::string>{"Zmieniono okno projekcji. Powtórz kalibrację."});
}

class BridgeWithLargerFrames : public BridgeWithReplay {
protected:
    // The camera claims 1280 × 720, but what arrives is 1920 × 1080.
    BridgeWithLargerFrames() : BridgeWithReplay(ReplayCamera(1280, 720, blankFrames(1920, 1080, 100))) {}
};

// The mapping fits the configured 1280×720, so only the real size of the frames can give the
// mismatch away. Three frames arrive but a single text is expected, because a mapping can be
// dropped only once.
TEST_F(BridgeWithLargerFrames, AFrameOfAnotherSizeDropsTheMappingOnce) {
    configure();
    app.call("setScreenMapping", identityMapping(1280, 720));
    deliver(3);
    EXPECT_EQ(invalidationTexts(app), std::vector<std::string>{"Zmieniła się kamera lub jej rozdzielczość."});
    EXPECT_TRUE(app.eventsOf("laserHit").empty());
}

// --- The same bridge over the V4L2 layer with a fake camera.

class BridgeWithV4l2 : public ::testing::Test {
protected:
    BridgeWithV4l2() {
        FakeV4l2Device device;
        // The last list of each format holds frame intervals in seconds, so {1, 60} means 60 fps.
        // The formats stand out of order on purpose for the sorting test, and the tiny 8×4 one
        // lets a test build whole frames cheaply.
        device.formats = {{V4L2_PIX_FMT_YUYV, 8, 4, {{1, 30}}},
                          {V4L2_PIX_FMT_MJPEG, 1920, 1080, {{1, 30}}},
                          {V4L2_PIX_FMT_MJPEG, 1280, 720, {{1, 60}, {1, 30}}},
                          {V4L2_PIX_FMT_YUYV, 1280, 720, {{1, 10}}}};
        // The device is added before the bridge is built, and io already exists here because its
        // member initializer runs before the constructor body.
        io->addDevice(device);
        bridge = std::make_unique<CameraBridge>(&window,
                                                CameraBridgeOptions{std::make_shared<V4l2Cameras>(io), clock.clock()});
    }

    QWidget window;
    ApplicationSide app;
    ManualCameraClock clock;
    std::shared_ptr<FakeV4l2Io> io = std::make_shared<FakeV4l2Io>();
    std::unique_ptr<CameraBridge> bridge;
};

TEST_F(BridgeWithV4l2, ListsFormatsBestFirst) {
    const ChannelValue reply = app.value("listDevices");
    const ChannelValue::List& devices = *reply.find("devices")->asList();
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(*devices[0].find("id"), ChannelValue("0x1200000046d0825"));
    std::vector<std::string> labels;
    for (const ChannelValue& format : *devices[0].find("formats")->asList()) labels.push_back(*format.find("label")->asText());
    // The rate decides first, then nearness to 720 lines: 1080 is 360 lines away and 8×4 is 716
    // away, so it comes later at the same 30 fps. 1280×720 appears twice because its MJPEG and
    // YUYV rates differ.
    EXPECT_EQ(labels, (std::vector<std::string>{"1280x720 @ 60 fps", "1920x1080 @ 30 fps", "8x4 @ 30 fps",
                                                "1280x720 @ 10 fps"}));
}

TEST_F(BridgeWithV4l2, WithoutAccessNoCameraIsListedOrStarted) {
    FakeV4l2Device locked;
    locked.node = "video0";
    locked.openError = EACCES;
    auto lockedIo = std::make_shared<FakeV4l2Io>();
    lockedIo->addDevice(locked);
    // The old bridge has to go first. Assignment alone would build the new one while the old one
    // still served the same window.
    bridge.reset();
    bridge = std::make_unique<CameraBridge>(&window, CameraBridgeOptions{std::make_shared<V4l2Cameras>(lockedIo),
                                                                         clock.clock()});
    // Without access the plain listing is empty, yet requestPermission below still counts the
    // locked camera, so the two replies differ here.
    EXPECT_EQ(app.value("listDevices"),
              ChannelValue::map({{"permission", "denied"}, {"devices", ChannelValue::List{}}}));
    const ChannelValue asked = app.value("requestPermission");
    EXPECT_EQ(*asked.find("permission"), ChannelValue("denied"));
    EXPECT_EQ(asked.find("devices")->asList()->size(), 1u);
    EXPECT_EQ(app.value("configureLaserDetector", ChannelValue::Map{}),
              ChannelValue::map({{"running", false}, {"status", "noPermission"}}));
}

TEST_F(BridgeWithV4l2, FramesFlowAndAnUnpluggedCameraStopsQuietly) {
    const ChannelValue reply = app.value(
        "configureLaserDetector", ChannelValue::map({{"width", 8}, {"height", 4}, {"fps", 30}}));
    ASSERT_EQ(reply, ChannelValue::map({{"running", true}, {"status", "Kamera uruchomiona: 8×4 @ 30 kl./s"}}));
    // YUYV frames from the capture thread reach the frame-rate report.
    const std::vector<std::uint8_t> yuyv(8 * 4 * 2, 128);
    // Stops at the first frame-rate report; 300 frames are only a limit against an endless loop.
    // Each frame carries 64 bytes, two for every pixel of 8×4.
    for (std::uint32_t i = 0; i < 300 && app.eventsOf("cameraFrameRate").empty(); ++i) {
        clock.now->store(i / 30.0);
        // The capture thread works at its own pace, so the attempt is repeated, with events
        // running in between, until the fake device takes the frame.
        ASSERT_TRUE(pumpEventsUntil([&] { return io->produceFrame("video0", yuyv, i, i / 30.0); }));
        bridge->waitUntilIdle();
        drainEvents();
    }
    ASSERT_FALSE(app.eventsOf("cameraFrameRate").empty());
    EXPECT_EQ(*app.eventsOf("cameraFrameRate")[0].arguments.find("width"), ChannelValue(8));

    io->unplug("video0");
    // The loss is noticed on another thread and the camera is released later, so the test polls
    // until no descriptor is open.
    ASSERT_TRUE(pumpEventsUntil([&] {
        bridge->waitUntilIdle();
        return io->openDescriptors() == 0;
    }));
    EXPECT_EQ(io->mappedBuffers(), 0);
    EXPECT_EQ(*app.value("cameraCaptureState").find("formatLocked"), ChannelValue(false));
    // Not running any more: the same request starts the capture again (the camera is gone).
    EXPECT_EQ(*app.value("configureLaserDetector", ChannelValue::map({{"width", 8}, {"height", 4}})).find("status"),
              ChannelValue("Nie można otworzyć wybranej kamery. Sprawdź połączenie USB i inne aplikacje."));
    drainEvents();
    // No mapping was set in this test, so neither the unplugged camera nor the failed start has
    // one to invalidate.
    EXPECT_TRUE(app.eventsOf("calibrationInvalidated").empty());
}

}  // namespace
}  // namespace tarvona::host
