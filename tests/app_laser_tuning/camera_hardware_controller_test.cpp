/*
 * Drives the camera settings controller against a fake USB camera and a settings file in the
 * working directory. Connecting reads the controls and records a baseline, activating a scene
 * writes back its stored values, and setting a value writes to the camera and then to the active
 * scene. Replies arrive through the event loop, so tests pump events until a callback has run or
 * the controller is idle before they look at the file or the writes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/calibration/camera_hardware_controller.h"
#include "engine/core/file_store.h"
#include "engine/core/json.h"
#include "tests/app_laser_tuning/fake_usb_camera.h"
#include "tests/support/test_support.h"

namespace tarvona {
namespace {
namespace fs = std::filesystem;
using testing::FakeUsbCamera;
using testing::pumpEventsUntil;

class ControllerTest : public ::testing::Test {
protected:
    // Settings left by an earlier test would make the camera a known one, so the file is removed
    // before each test connects.
    ControllerTest() { fs::remove(file); }
    void waitIdle() {
        ASSERT_TRUE(pumpEventsUntil([&] { return !controller.busy(); }));
        // Events still queued once the controller is idle are delivered too, so that late effects
        // show up in the checks.
        testing::drainEvents();
    }
    void connect() {
        bool done = false;
        controller.connect("cam-1", "Kamera USB", false, [&] { done = true; });
        ASSERT_TRUE(pumpEventsUntil([&] { return done; }));
    }
    std::string file = (fs::current_path() / "camera_hardware_settings.json").string();
    int invalidations = 0;
    FakeUsbCamera camera{"cam-1"};
    // Declared last because it is built from the file path and its callback counts in
    // invalidations. Members are destroyed in reverse order, so it also goes before the camera.
    CameraHardwareController controller{file, [this] { invalidations++; }};
};

TEST_F(ControllerTest, FirstSightWritesTheBaselineAndSceneRestoreSetsExposureModeFirst) {
    connect();
    EXPECT_EQ(controller.controls().size(), 4u);
    EXPECT_TRUE(camera.writes.empty());
    const auto baseline = Json::parse(*readWholeFile(file));
    // Four controls are read but two are recorded: exposure is not writable in automatic mode, and
    // zoom is left out.
    EXPECT_EQ(baseline["cam-1"]["baseline"], Json::parse(R"({"exposureMode":2,"gain":10})"));

    // A scene that stored manual exposure: mode 1 goes first, so exposure becomes writable in the same pass.
    std::ofstream(file) << R"({"cam-1":{"baseline":{"exposureMode":2,"gain":10},)"
                           R"("scenes":{"training:a":{"exposure":300,"gain":10,"exposureMode":1}}}})";
    bool done = false;
    controller.activateScene(QString("training:a"), [&] { done = true; });
    ASSERT_TRUE(pumpEventsUntil([&] { return done; }));
    // The stored scene lists exposure first, yet the mode is written before it. Gain already has
    // the stored value 10, so it is not written.
    EXPECT_EQ(camera.writes, (std::vector<std::string>{"exposureMode", "exposure"}));
    EXPECT_EQ(camera.values["exposure"], 300);
    EXPECT_FALSE(controller.busy());
}

TEST_F(ControllerTest, WritesAreCheckedStoredAndZoomInvalidatesOnlyOnAChange) {
    connect();
    controller.setValue("exposure", 200);  // automatic exposure: refused
    controller.setValue("gain", 101);      // out of range: refused
    testing::drainEvents();
    EXPECT_TRUE(camera.writes.empty());

    // An active scene gives the following writes a place in the file.
    controller.activateScene(QString("training:b"));
    waitIdle();
    controller.setValue("gain", 42);
    waitIdle();
    EXPECT_EQ(Json::parse(*readWholeFile(file))["cam-1"]["scenes"]["training:b"]["gain"], 42);

    controller.setValue("zoom", 100);  // its current value: no invalidation
    waitIdle();
    EXPECT_EQ(invalidations, 0);
    controller.setValue("zoom", 200);
    waitIdle();
    EXPECT_EQ(invalidations, 1);
    // Zoom reaches the camera but is not kept with the scene, unlike gain above.
    EXPECT_FALSE(Json::parse(*readWholeFile(file))["cam-1"]["scenes"]["training:b"].contains("zoom"));
}

TEST_F(ControllerTest, RefreshDropsAQueuedWriteAndDisconnectIgnoresALateReply) {
    connect();
    // No events run between the two calls, so the write is still queued when the refresh discards
    // it.
    controller.setValue("gain", 50);
    controller.refresh();
    waitIdle();
    EXPECT_TRUE(camera.writes.empty());

    controller.refresh();
    EXPECT_TRUE(controller.busy());
    // Disconnecting ends the busy state at once, while the reply is still on its way. Draining
    // then delivers that reply, which must not bring the controls back.
    controller.disconnect();
    EXPECT_FALSE(controller.busy());
    testing::drainEvents();
    EXPECT_TRUE(controller.controls().empty());
    EXPECT_EQ(controller.status(), "Wybierz działającą kamerę.");
}

TEST_F(ControllerTest, ReplyForAnotherDeviceAndMissingChannel) {
    // The reply carries the id of another camera, so its controls must not be taken over. The
    // connect callback still runs.
    camera.replyDevice = "cam-2";
    connect();
    EXPECT_EQ(controller.status(), "Zmieniła się wybrana kamera.");
    EXPECT_TRUE(controller.controls().empty());
}

TEST(CameraHardwareControllerChannel, NoHostMeansUnavailable) {
    const std::string file = (fs::current_path() / "nohost.json").string();
    // No fake camera is created here, so nothing answers on the channel. The callback must run all
    // the same, or a caller would wait for ever.
    CameraHardwareController controller(file, [] {});
    bool done = false;
    controller.connect("cam-9", "Kamera", false, [&] { done = true; });
    ASSERT_TRUE(pumpEventsUntil([&] { return done; }));
    EXPECT_EQ(controller.status(), "Sterowanie ustawieniami tej kamery jest niedostępne.");
    EXPECT_FALSE(controller.busy());
}

}  // namespace
}  // namespace tarvona
