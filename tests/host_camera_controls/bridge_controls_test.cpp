/*
 * Tests the camera controls channel from the application's side, through a CameraBridge with a
 * replayed camera and a fake control device. To be served, a call must name a camera, and the
 * laser detector must be running on that camera. A camera without a USB id gets an empty list, and
 * writes are refused while a board detection is pending. The backend counts how often the control
 * device is opened and the device records writes, so the tests can tell an early refusal from a
 * late one.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "host/camera_controls/core/camera_uvc_controls.h"
#include "tests/host_camera/bridge_harness.h"
#include "tests/host_camera_controls/controls_backend.h"

namespace tarvona::host {
namespace {

namespace status = camera_controls_status;
using tarvona::testing::drainEvents;
using tarvona::testing::invokeAndWait;
using testing::ApplicationSide;
using testing::ControlsBackend;
using testing::greyFrames;
using testing::FakeControlDevice;
using testing::ReplayCamera;

// Sixteen hex digits: location 01200000, vendor 046d, product 0825.
constexpr const char* usbId = "0x01200000046d0825";

class BridgeControls : public ::testing::Test {
protected:
    // A bridge whose one camera has the identifier id.
    void makeBridge(const std::string& id) {
        ReplayCamera camera(64, 48, greyFrames());
        camera.info.id = id;
        backend = std::make_shared<ControlsBackend<>>(camera.backend(), FakeControlDevice::webcam());
        bridge = std::make_unique<CameraBridge>(&window, CameraBridgeOptions{backend});
    }
    void startDetector(const std::string& id) {
        app.value("configureLaserDetector", ChannelValue::map({{"deviceId", id}, {"width", 64}, {"height", 48}, {"fps", 30}}));
    }
    // A reply that carries no value, such as NotImplemented, becomes a marker string, so a
    // comparison fails with a readable message instead of reading the wrong alternative.
    ChannelValue call(const std::string& method, const ChannelValue& arguments) {
        const MethodResponse response = invokeAndWait(controls, method, arguments);
        const auto* value = std::get_if<ChannelValue>(&response);
        return value ? *value : ChannelValue("<no value>");
    }
    ChannelValue setControl(const ChannelValue& controlId, const ChannelValue& value) {
        return call("setControl", ChannelValue::map({{"deviceId", usbId}, {"controlId", controlId}, {"value", value}}));
    }
    static ChannelValue refusal(const char* text) { return ChannelValue::map({{"ok", false}, {"status", text}}); }

    // The bridge is given this widget's address, so the widget is declared first and destroyed
    // after the bridge.
    QWidget window;
    ApplicationSide app;
    MethodChannel controls{"tarvona_system/camera_controls", ChannelSide::application};
    std::shared_ptr<ControlsBackend<>> backend;
    std::unique_ptr<CameraBridge> bridge;
};

TEST_F(BridgeControls, MalformedCallsAreAnsweredOnTheSpot) {
    makeBridge(usbId);
    EXPECT_EQ(invokeAndWait(controls, "resetControls", ChannelValue::map({{"deviceId", usbId}})),
              MethodResponse(NotImplemented{}));
    // No detector is running here, yet the answer is chooseCamera and not notRunning, so the
    // device id is checked first. A number in place of the id string counts as no id.
    for (const char* method : {"getControls", "setControl"}) {
        EXPECT_EQ(call(method, ChannelValue()), refusal(status::chooseCamera));
        EXPECT_EQ(call(method, ChannelValue::map({{"deviceId", 5}})), refusal(status::chooseCamera));
    }
}

TEST_F(BridgeControls, OnlyTheRunningDetectorCameraIsServed) {
    makeBridge(usbId);
    const ChannelValue ask = ChannelValue::map({{"deviceId", usbId}});
    EXPECT_EQ(call("getControls", ask), refusal(status::notRunning));
    startDetector(usbId);
    // The same model at another location, 0x01300000 instead of 0x01200000, is a different camera.
    EXPECT_EQ(call("getControls", ChannelValue::map({{"deviceId", "0x01300000046d0825"}})), refusal(status::notRunning));
    EXPECT_EQ(app.value("stopLaserDetector"), ChannelValue(true));
    EXPECT_EQ(call("getControls", ask), refusal(status::notRunning));
    EXPECT_EQ(backend->opens, 0);
}

TEST_F(BridgeControls, ACameraOutsideUsbHasNoControls) {
    makeBridge("replay");
    startDetector("replay");
    // This is a successful reply with an empty list and an explaining status, not a refusal.
    EXPECT_EQ(call("getControls", ChannelValue::map({{"deviceId", "replay"}})),
              ChannelValue::map({{"ok", true}, {"deviceId", "replay"}, {"controls", ChannelValue::List{}},
                                 {"status", status::notUsb}}));
    EXPECT_EQ(backend->opens, 0);
}

TEST_F(BridgeControls, ReadsAndWritesTheRunningCamera) {
    makeBridge(usbId);
    startDetector(usbId);
    const ChannelValue snapshot = call("getControls", ChannelValue::map({{"deviceId", usbId}}));
    EXPECT_EQ(*snapshot.find("ok"), ChannelValue(true));
    EXPECT_EQ(*snapshot.find("backend"), ChannelValue("uvc"));
    ASSERT_TRUE(snapshot.find("controls")->asList());
    EXPECT_EQ(snapshot.find("controls")->asList()->size(), 15u);

    // A missing control id or a value that is not a number is a bad request, while 2.5 is a number
    // but not a whole one and so a bad value.
    EXPECT_EQ(setControl(ChannelValue(), 1), refusal(status::badRequest));
    EXPECT_EQ(setControl("gain", "10"), refusal(status::badRequest));
    EXPECT_EQ(setControl("gain", 2.5), refusal(status::badValue));
    EXPECT_TRUE(backend->device->writes.empty());

    const ChannelValue written = setControl("brightness", -64);
    EXPECT_EQ(*written.find("ok"), ChannelValue(true));
    EXPECT_EQ(backend->device->writes,
              (std::vector<std::pair<std::uint32_t, std::int64_t>>{{V4L2_CID_BRIGHTNESS, -64}}));
    EXPECT_EQ(setControl("gain", 10.0).find("ok")->asBool(), true);  // a real number that is whole
}

TEST_F(BridgeControls, WritesWaitForAPendingBoardDetection) {
    makeBridge(usbId);
    startDetector(usbId);
    MethodChannel camera{"tarvona_system/camera", ChannelSide::application};
    // The reply is not waited for. The detection is still pending once the bridge is idle, as the
    // refusal below shows.
    camera.invokeMethod("detectCalibrationBoard", ChannelValue::map({{"tag", "TVS1A"}, {"count", 9}}),
                        [](MethodResponse) {});
    drainEvents();
    bridge->waitUntilIdle();

    EXPECT_EQ(setControl("gain", 10), refusal(status::calibrationPending));
    // Reading stays possible while the detection blocks writes.
    EXPECT_EQ(*call("getControls", ChannelValue::map({{"deviceId", usbId}})).find("ok"), ChannelValue(true));
    EXPECT_TRUE(backend->device->writes.empty());
}

}  // namespace
}  // namespace tarvona::host
