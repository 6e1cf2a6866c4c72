/*
 * Drives the application's camera controller through the camera bridge down to a fake webcam, and
 * checks both ends: what the controller shows and which writes the device received. Requests are
 * answered through the event loop, so the helpers pump events until a callback has run. The
 * detector is started before the controller connects. Settings go through a real file, which the
 * fixture removes first and some tests write or read back. The last test puts the controls panel
 * on top and uses the shared controller.
 */
#include <gtest/gtest.h>

#include <QWidget>
#include <filesystem>
#include <fstream>

#include "app/calibration/camera_hardware_controller.h"
#include "app/calibration/camera_hardware_panel.h"
#include "app/calibration/platform_camera_channel.h"
#include "app/ui/collapsible_section.h"
#include "engine/core/file_store.h"
#include "engine/core/json.h"
#include "tests/host_camera/bridge_harness.h"
#include "tests/host_camera_controls/controls_backend.h"
#include "tests/support/slider_events.h"

namespace tarvona {
namespace {

namespace fs = std::filesystem;
using host::CameraBridge;
using host::CameraBridgeOptions;
using host::CameraControlQuery;
using host::testing::ControlsBackend;
using host::testing::FakeControlDevice;
using host::testing::greyFrames;
using host::testing::ReplayCamera;
using testing::pumpEventsUntil;

constexpr const char* usbId = "0x01200000046d0825";
using Writes = std::vector<std::pair<std::uint32_t, std::int64_t>>;

// The webcam's controls as uvcvideo reports them: the exposure time is inactive
// unless the exposure is manual or shutter-priority, and the white-balance
// temperature while the automatic white balance is on.
class UvcWebcam : public FakeControlDevice {
public:
    UvcWebcam() { controls = FakeControlDevice::webcam()->controls; }

    // Whether a control is inactive is worked out anew at each query from the current values, so a
    // write to a mode control frees or blocks its dependent control at the next query.
    std::optional<CameraControlQuery> query(std::uint32_t id) override {
        auto query = FakeControlDevice::query(id);
        if (!query) return query;
        if (id == V4L2_CID_EXPOSURE_ABSOLUTE) {
            const std::int64_t mode = controls[V4L2_CID_EXPOSURE_AUTO].value;
            query->inactive = mode != V4L2_EXPOSURE_MANUAL && mode != V4L2_EXPOSURE_SHUTTER_PRIORITY;
        }
        if (id == V4L2_CID_WHITE_BALANCE_TEMPERATURE) query->inactive = controls[V4L2_CID_AUTO_WHITE_BALANCE].value == 1;
        return query;
    }
};

// The application's camera controller against the camera bridge's controls
// service, with the detector running the USB webcam.
class CameraControls : public ::testing::Test {
protected:
    CameraControls() {
        // A baseline or scene stored by an earlier test could lead to writes on connecting, so the
        // folder is removed before anything connects.
        fs::remove_all(fs::path(settingsFile).parent_path());
        ReplayCamera camera(64, 48, greyFrames());
        camera.info.id = usbId;
        backend = std::make_shared<ControlsBackend<UvcWebcam>>(camera.backend(), std::make_shared<UvcWebcam>());
        bridge = std::make_unique<CameraBridge>(&window, CameraBridgeOptions{backend});
    }

    void startDetector() {
        bool answered = false;
        PlatformCameraChannel::instance().invokeMapMethod(
            "configureLaserDetector", ChannelValue::map({{"deviceId", usbId}, {"width", 64}, {"height", 48}, {"fps", 30}}),
            [&](CameraChannelReply) { answered = true; });
        ASSERT_TRUE(pumpEventsUntil([&] { return answered; }));
    }
    void connect() {
        startDetector();
        bool done = false;
        controller.connect(usbId, "Kamera USB", true, [&] { done = true; });
        ASSERT_TRUE(pumpEventsUntil([&] { return done; }));
        ASSERT_FALSE(controller.busy());
    }
    void setValue(const char* id, std::int64_t value) {
        bool done = false;
        controller.setValue(id, value, [&] { done = true; });
        ASSERT_TRUE(pumpEventsUntil([&] { return done; }));
    }
    std::optional<std::int64_t> valueOf(const char* id) const {
        const auto controls = controller.byId();
        const auto found = controls.find(id);
        return found == controls.end() ? std::nullopt : std::optional<std::int64_t>(found->second.value);
    }
    // The same camera object the backend was given, so a test can read its writes or change it
    // without the controller knowing.
    UvcWebcam& device() { return *backend->device; }

    // Declared before the controller because members are built in this order and the controller
    // takes the path. On the way out the controller goes first, then the bridge, and the window it
    // was given after that.
    std::string settingsFile = CameraHardwareSettingsStore::localFile();
    int geometryChanges = 0;
    QWidget window;
    std::shared_ptr<ControlsBackend<UvcWebcam>> backend;
    std::unique_ptr<CameraBridge> bridge;
    CameraHardwareController controller{settingsFile, [this] { ++geometryChanges; }};
};

TEST_F(CameraControls, ConnectListsWhatTheCameraOffers) {
    connect();
    std::vector<std::string> ids;
    for (const auto& control : controller.controls()) ids.push_back(control.id.toStdString());
    EXPECT_EQ(ids, (std::vector<std::string>{"exposureMode", "exposure", "gain", "brightness", "contrast", "gamma",
                                             "saturation", "sharpness", "whiteBalanceAuto", "whiteBalance",
                                             "backlight", "powerLine", "focusAuto", "focus", "zoom"}));
    EXPECT_EQ(controller.status().toStdString(), "");
    EXPECT_TRUE(device().writes.empty());  // first sight: the baseline is what the camera shows

    const auto controls = controller.byId();
    EXPECT_EQ(controls.at("exposureMode").kind.toStdString(), "choice");
    EXPECT_EQ(controls.at("exposureMode").value, 1);
    EXPECT_EQ(controls.at("exposureMode").options.size(), 2u);
    EXPECT_TRUE(controls.at("exposure").logScale);
    EXPECT_EQ(controls.at("exposure").unit.toStdString(), "exposure100us");
    EXPECT_EQ(controls.at("brightness").min, -64);
    EXPECT_EQ(controls.at("focus").step, 5);
    EXPECT_EQ(controls.at("zoom").step, 1);  // the camera reports no resolution
    EXPECT_TRUE(controls.at("zoom").geometry);
    EXPECT_TRUE(controller.canWrite(controls.at("exposure")));
    EXPECT_FALSE(controller.canWrite(controls.at("whiteBalance")));  // the automatic white balance governs it
    EXPECT_FALSE(controller.canWrite(controls.at("backlight")));     // the camera takes no writes

    // The baseline holds every control the user could set, under the camera's id.
    const Json stored = Json::parse(*readWholeFile(settingsFile));
    EXPECT_EQ(stored[usbId]["baseline"]["exposure"], 250);
    // Zoom, which is marked as geometry, stays out; so does the white balance, inactive while the
    // automatic one is on.
    EXPECT_FALSE(stored[usbId]["baseline"].contains("zoom"));
    EXPECT_FALSE(stored[usbId]["baseline"].contains("whiteBalance"));
}

TEST_F(CameraControls, SetValueWritesTheDevice) {
    struct Case {
        const char* control;
        std::int64_t value;
        std::uint32_t v4l2Id;
        std::int64_t deviceValue;
    };
    // The rows share one camera and their order matters: the automatic white balance goes off
    // before a temperature is set, and the exposure time is set before the last row switches to
    // aperture priority, where it would be inactive. The second column is the application's value
    // and the last the device's; an exposureMode of 8 reaches the device as
    // V4L2_EXPOSURE_APERTURE_PRIORITY.
    const Case cases[] = {
        {"gain", 40, V4L2_CID_GAIN, 40},
        {"brightness", -20, V4L2_CID_BRIGHTNESS, -20},
        {"exposure", 1000, V4L2_CID_EXPOSURE_ABSOLUTE, 1000},
        {"powerLine", 2, V4L2_CID_POWER_LINE_FREQUENCY, V4L2_CID_POWER_LINE_FREQUENCY_60HZ},
        {"focus", 100, V4L2_CID_FOCUS_ABSOLUTE, 100},
        {"whiteBalanceAuto", 0, V4L2_CID_AUTO_WHITE_BALANCE, 0},
        {"whiteBalance", 5000, V4L2_CID_WHITE_BALANCE_TEMPERATURE, 5000},  // writable once the automatic is off
        {"exposureMode", 8, V4L2_CID_EXPOSURE_AUTO, V4L2_EXPOSURE_APERTURE_PRIORITY},
    };
    connect();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        // Emptied for each row, so the comparison below proves exactly one write and none to other
        // controls.
        device().writes.clear();
        setValue(c.control, c.value);
        EXPECT_EQ(device().writes, (Writes{{c.v4l2Id, c.deviceValue}}));
        EXPECT_EQ(device().controls[c.v4l2Id].value, c.deviceValue);
        EXPECT_EQ(valueOf(c.control), c.value);
        EXPECT_EQ(controller.status().toStdString(), "");
    }
    // In aperture priority the camera governs the exposure time.
    EXPECT_FALSE(controller.canWrite(controller.byId().at("exposure")));
    EXPECT_EQ(geometryChanges, 0);
}

TEST_F(CameraControls, ASceneRestoresTheExposureModeBeforeTheExposure) {
    // The scene's exposure time is stored before its mode; the camera is in
    // aperture priority, where it takes no exposure time.
    fs::create_directories(fs::path(settingsFile).parent_path());
    // Both sections use the application's mode numbers: the baseline's 8 agrees with the aperture
    // priority set on the device below, and the scene asks for 1, manual.
    std::ofstream(settingsFile) << R"({")" << usbId
                                << R"(":{"baseline":{"exposureMode":8,"gain":0},"scenes":{"legacy:Tor":{"exposure":500,"exposureMode":1}}}})";
    device().controls[V4L2_CID_EXPOSURE_AUTO].value = V4L2_EXPOSURE_APERTURE_PRIORITY;

    // Chosen before connecting, so connect() itself has to apply the scene.
    controller.activateScene(QString("legacy:Tor"));
    connect();
    // The mode has to come first: until it is manual, the exposure time is inactive. The
    // baseline's gain brings no write.
    EXPECT_EQ(device().writes, (Writes{{V4L2_CID_EXPOSURE_AUTO, V4L2_EXPOSURE_MANUAL}, {V4L2_CID_EXPOSURE_ABSOLUTE, 500}}));
    EXPECT_EQ(valueOf("exposureMode"), 1);
    EXPECT_EQ(valueOf("exposure"), 500);
    EXPECT_EQ(controller.status().toStdString(), "");
}

TEST_F(CameraControls, ARefusedWriteShowsTheReasonAndKeepsTheControls) {
    struct Case {
        const char* name;
        std::function<void(UvcWebcam&)> meanwhile;  // happens to the camera behind the application's back
        const char* control;
        std::int64_t value;
        std::string status;
    };
    const Case cases[] = {
        {"the camera refuses", [](UvcWebcam& camera) { camera.refuseWrites = true; }, "gain", 40,
         "Kamera odrzuciła zmianę ustawienia."},
        {"the camera went automatic",
         [](UvcWebcam& camera) { camera.controls[V4L2_CID_EXPOSURE_AUTO].value = V4L2_EXPOSURE_APERTURE_PRIORITY; },
         "exposure", 1000, "To ustawienie jest niedostępne lub sterowane automatycznie."},
    };
    connect();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = valueOf(c.control);
        // The controller's list was read while the exposure was manual, so in the second row that
        // list still shows the old mode when the write is asked for.
        c.meanwhile(device());
        setValue(c.control, c.value);
        EXPECT_EQ(controller.status().toStdString(), c.status);
        // A refused write must not empty the list: 15 is the full set from the first test.
        EXPECT_EQ(controller.controls().size(), 15u);
        EXPECT_EQ(valueOf(c.control), before);
        EXPECT_FALSE(controller.busy());
        // Puts the camera back to accepting writes and to manual exposure for the next row.
        device().refuseWrites = false;
        device().controls[V4L2_CID_EXPOSURE_AUTO].value = V4L2_EXPOSURE_MANUAL;
    }
}

TEST_F(CameraControls, AZoomChangeInvalidatesAndIsNotStored) {
    // With a scene active, changed values are stored under that scene, where the end of the test
    // looks for them.
    controller.activateScene(QString("legacy:Tor"));
    connect();
    setValue("zoom", 200);
    EXPECT_EQ(device().controls[V4L2_CID_ZOOM_ABSOLUTE].value, 200);
    EXPECT_EQ(geometryChanges, 1);
    // The gain is the counter-check: the count stays at 1, and its stored value shows that the
    // scene was saved, so the missing zoom means something.
    setValue("gain", 30);
    EXPECT_EQ(geometryChanges, 1);
    const Json stored = Json::parse(*readWholeFile(settingsFile));
    EXPECT_EQ(stored[usbId]["scenes"]["legacy:Tor"]["gain"], 30);
    EXPECT_FALSE(stored[usbId]["scenes"]["legacy:Tor"].contains("zoom"));
}

TEST_F(CameraControls, WithoutTheBridgeTheControlsAreUnavailable) {
    connect();
    // Removed after connecting, so the controller has a list to lose; a refresh that finds no
    // bridge must still call back and leave the list empty.
    bridge.reset();
    bool done = false;
    controller.refresh([&] { done = true; });
    ASSERT_TRUE(pumpEventsUntil([&] { return done; }));
    EXPECT_EQ(controller.status().toStdString(), "Sterowanie ustawieniami tej kamery jest niedostępne.");
    EXPECT_TRUE(controller.controls().empty());
}

TEST_F(CameraControls, OneDragInTheControlsPanelIsOneDeviceWrite) {
    startDetector();
    // The panel is given no controller; the test connects the shared one and watches that, not the
    // fixture's own.
    CameraHardwareController& shared = CameraHardwareController::instance();
    bool connected = false;
    shared.connect(usbId, "Kamera USB", true, [&] { connected = true; });
    ASSERT_TRUE(pumpEventsUntil([&] { return connected && !shared.busy(); }));

    QWidget screen;
    auto* panel = new CameraHardwarePanel(&screen);
    panel->setGeometry(0, 0, 440, 1400);
    screen.resize(440, 1400);
    screen.show();
    panel->section()->setExpanded(true);  // reads the camera again
    ASSERT_TRUE(pumpEventsUntil([&] { return !shared.busy(); }));
    HardwareEditor* gain = panel->editor("gain");
    ASSERT_NE(gain, nullptr);
    ASSERT_TRUE(gain->slider()->isEnabled());
    // Cleared after the panel has read the camera, so that only the drag is counted.
    device().writes.clear();

    testing::sliderEvent(gain->slider(), QEvent::MouseButtonPress, 0.1);
    for (const double at : {0.2, 0.35, 0.5, 0.6}) testing::sliderEvent(gain->slider(), QEvent::MouseMove, at);
    // Read before the release, while the drag still holds a value; -1 stands for no drag. The
    // release is at 0.6, the place of the last move, so this is the value to be written.
    const std::int64_t dragged = gain->draggedValue().value_or(-1);
    testing::sliderEvent(gain->slider(), QEvent::MouseButtonRelease, 0.6);
    ASSERT_TRUE(pumpEventsUntil([&] { return !shared.busy(); }));
    EXPECT_EQ(device().writes, (Writes{{V4L2_CID_GAIN, dragged}}));
    EXPECT_EQ(device().controls[V4L2_CID_GAIN].value, dragged);
    EXPECT_EQ(shared.byId().at("gain").value, dragged);
    // The shared controller does not belong to the fixture, so it is disconnected here, while the
    // bridge still exists.
    shared.disconnect();
}

}  // namespace
}  // namespace tarvona
