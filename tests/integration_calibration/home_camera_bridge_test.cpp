/*
 * Runs the trainer home's start-up with one camera known to a fake V4L2 system. The fixture builds
 * the chain from the bottom up: the fake I/O behind V4l2Cameras, the bridge over it, then the
 * calibration engine on the platform camera channel. The test creates the home last and pumps
 * events until the replies have settled. It then compares what the home shows with the format the
 * fake device was given.
 */
#include <gtest/gtest.h>

#include <QWidget>
#include <filesystem>
#include <memory>

#include "app/calibration/camera_calibration.h"
#include "app/calibration/camera_hardware_controller.h"
#include "app/calibration/platform_camera_channel.h"
#include "app/main/trainer_home.h"
#include "engine/core/scheduler.h"
#include "engine/core/storage_paths.h"
#include "host/camera/v4l2_cameras.h"
#include "tests/host_camera/bridge_harness.h"
#include "tests/support/fake_v4l2_io.h"
#include "tests/support/test_support.h"

namespace tarvona {
namespace {

using host::CameraBridge;
using host::CameraBridgeOptions;
using host::V4l2Cameras;
using host::testing::FakeV4l2Device;
using host::testing::FakeV4l2Io;
using host::testing::ManualCameraClock;
using testing::pumpEventsUntil;

// The home's start-up against the real camera bridge over a fake V4L2 system
// with one USB camera of two formats.
class HomeWithCameraBridge : public ::testing::Test {
protected:
    // The storage root is wiped first so that no file saved by an earlier run takes part in
    // start-up. The hardware controller is process-wide, so it is disconnected here to drop a
    // device left by another test.
    HomeWithCameraBridge() {
        std::filesystem::remove_all(storage_paths::storageRoot());
        FakeV4l2Device device;
        device.card = "Kamera Testowa";
        device.formats = {{V4L2_PIX_FMT_MJPEG, 1280, 720, {{1, 30}}}, {V4L2_PIX_FMT_YUYV, 640, 480, {{1, 30}}}};
        io->addDevice(device);
        bridge = std::make_unique<CameraBridge>(&window, CameraBridgeOptions{std::make_shared<V4l2Cameras>(io),
                                                                             clock.clock()});
        engine = std::make_unique<CameraCalibration>(PlatformCameraChannel::instance(), scheduler);
        CameraCalibration::setInstance(engine.get());
        CameraHardwareController::instance().disconnect();
    }
    // Users go before what they use: the home first, then the engine, whose global pointer is
    // cleared before the object dies so that it never dangles. The events left over are drained
    // last.
    ~HomeWithCameraBridge() override {
        home.reset();
        CameraCalibration::setInstance(nullptr);
        engine.reset();
        bridge.reset();
        testing::drainEvents();
    }

    QWidget window;
    ManualCameraClock clock;
    std::shared_ptr<FakeV4l2Io> io = std::make_shared<FakeV4l2Io>();
    std::unique_ptr<CameraBridge> bridge;
    ManualScheduler scheduler;
    std::unique_ptr<CameraCalibration> engine;
    std::unique_ptr<TrainerHome> home;
};

TEST_F(HomeWithCameraBridge, StartUpListsTheCameraConfiguresItAndShowsTheBridgesStatus) {
    home = std::make_unique<TrainerHome>(scheduler);
    home->startUp();
    // The configure reply replaces the listing's status with the bridge's own report.
    const QString listed = QStringLiteral("1 kamera/y wykryte");
    // Both intermediate texts are excluded, since stopping at either would check the status too
    // early. On a timeout the last status is printed.
    ASSERT_TRUE(pumpEventsUntil([&] {
        return !home->_cameras.empty() && home->_cameraStatus != listed &&
               home->_cameraStatus != QStringLiteral("wyszukiwanie kamer");
    })) << home->_cameraStatus.toStdString();
    ASSERT_EQ(home->_cameras.size(), 1u);
    const CameraDeviceInfo& camera = home->_cameras[0];
    EXPECT_EQ(camera.name, "Kamera Testowa");
    ASSERT_EQ(camera.formats.size(), 2u);
    EXPECT_EQ(home->_cameraPermission, "authorized");
    EXPECT_EQ(CameraHardwareController::instance().deviceId(), QString::fromStdString(camera.id));
    // The first format, started with the restart of the start-up.
    EXPECT_EQ(home->_cameraStatus, QStringLiteral("Kamera uruchomiona: 1280×720 @ 30 kl./s"));
    // The fake stores this when it handles VIDIOC_S_FMT, so it shows that the configuration
    // reached the device and not only the status text.
    const auto format = io->lastFormat("video0");
    ASSERT_TRUE(format.has_value());
    EXPECT_EQ(format->width, 1280u);
    EXPECT_EQ(format->height, 720u);
    EXPECT_TRUE(home->_displayStatus.startsWith("Wykryte ekrany: "));
    home->dispose();
}

}  // namespace
}  // namespace tarvona
