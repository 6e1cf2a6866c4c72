/*
 * Tests how the controls of a USB camera are read and written, using an in-memory control device.
 * Both entry points take a device id and an opener: an unusable id is refused before the opener
 * runs, and an open failure is turned into a status text. Otherwise the device is queried and the
 * result is returned as JSON. A write is first checked against what the camera reports, and a
 * successful one answers with a new snapshot. The fake records writes, so the tests can show that
 * refused values were not sent.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <functional>
#include <limits>

#include "host/camera_controls/core/camera_uvc_controls.h"
#include "tests/host_camera_controls/fake_control_device.h"

namespace tarvona::host {
namespace {

namespace status = camera_controls_status;
using testing::FakeControlDevice;

// Vendor 0x046d, product 0x0825 at location 0x01200000.
constexpr const char* usbId = "0x01200000046d0825";

class CameraControls : public ::testing::Test {
protected:
    // Hands out the fixture's device with error 0 and counts the calls. The lambda reads the
    // device member when it runs, so a test can replace the device between calls.
    CameraUVCControls::Opener opener() {
        return [this] {
            ++opens;
            return OpenedControlDevice{device, 0};
        };
    }
    Json snapshot() { return CameraUVCControls::snapshotForDeviceId(usbId, opener()); }
    Json set(const std::string& controlId, double value) {
        return CameraUVCControls::setControl(usbId, controlId, value, opener());
    }
    // The control map of id in a reply, or null when the reply leaves it out.
    static Json control(const Json& reply, const std::string& id) {
        for (const Json& entry : reply.at("controls")) {
            if (entry.at("id") == id) return entry;
        }
        return nullptr;
    }
    static std::vector<std::string> ids(const Json& reply) {
        std::vector<std::string> listed;
        for (const Json& entry : reply.at("controls")) listed.push_back(entry.at("id"));
        return listed;
    }

    std::shared_ptr<FakeControlDevice> device = FakeControlDevice::webcam();
    int opens = 0;
};

TEST_F(CameraControls, SnapshotListsEveryControlInTableOrder) {
    const Json reply = snapshot();
    EXPECT_EQ(reply.at("ok"), true);
    EXPECT_EQ(reply.at("deviceId"), usbId);
    EXPECT_EQ(reply.at("backend"), "uvc");
    EXPECT_EQ(reply.at("status"), "");
    EXPECT_EQ(ids(reply), (std::vector<std::string>{"exposureMode", "exposure", "gain", "brightness", "contrast",
                                                    "gamma", "saturation", "sharpness", "whiteBalanceAuto",
                                                    "whiteBalance", "backlight", "powerLine", "focusAuto", "focus",
                                                    "zoom"}));
    // One open serves the whole list, not one per control.
    EXPECT_EQ(opens, 1);

    // Not writable because automatic white balance is on, though its value and range are still
    // reported.
    EXPECT_EQ(control(reply, "whiteBalance"), Json::parse(R"({"id": "whiteBalance", "label": "Balans bieli",
        "kind": "range", "value": 4600, "min": 2800, "max": 6500, "step": 10, "default": 4600, "writable": false,
        "unit": "K", "geometry": false, "options": [], "scale": "linear"})"));
    EXPECT_EQ(control(reply, "powerLine"), Json::parse(R"({"id": "powerLine", "label": "Oświetlenie sieciowe",
        "kind": "choice", "value": 1, "min": 0, "max": 2, "step": 1, "default": 1, "writable": true,
        "unit": "", "geometry": false, "options": [{"value": 0, "label": "Wyłączone"}, {"value": 1, "label": "50 Hz"},
        {"value": 2, "label": "60 Hz"}], "scale": "linear"})"));
    EXPECT_EQ(control(reply, "focusAuto").at("kind"), "toggle");
    EXPECT_EQ(control(reply, "backlight").at("writable"), false);  // read-only
    EXPECT_EQ(control(reply, "zoom").at("geometry"), true);
    EXPECT_EQ(control(reply, "zoom").at("step"), 1);  // the camera reports no step
    EXPECT_EQ(control(reply, "brightness").at("min"), -64);
}

// V4L2 numbers the modes automatic 0, manual 1, shutter priority 2 and aperture priority 3, while
// replies use 2, 1, 4 and 8 for them. The mapping has to work both ways: a camera value of 3 is
// shown as 8, and a request for 4 writes 2.
TEST_F(CameraControls, ExposureModesAreNumberedOneTwoFourEight) {
    auto& mode = device->controls[V4L2_CID_EXPOSURE_AUTO];
    mode.value = V4L2_EXPOSURE_APERTURE_PRIORITY;
    Json entry = control(snapshot(), "exposureMode");
    EXPECT_EQ(entry, Json::parse(R"({"id": "exposureMode", "label": "Ekspozycja", "kind": "choice", "value": 8,
        "min": 1, "max": 8, "step": 1, "default": 8, "writable": true, "unit": "", "geometry": false,
        "options": [{"value": 1, "label": "Ręczna"}, {"value": 8, "label": "Priorytet przysłony"}],
        "scale": "linear"})"));

    mode.menu = {V4L2_EXPOSURE_AUTO, V4L2_EXPOSURE_MANUAL, V4L2_EXPOSURE_SHUTTER_PRIORITY};
    mode.value = V4L2_EXPOSURE_AUTO;
    entry = control(snapshot(), "exposureMode");
    EXPECT_EQ(entry.at("value"), 2);
    // Options are sorted by the number used in replies, so manual comes before automatic although
    // V4L2 numbers them the other way round.
    EXPECT_EQ(entry.at("options"), Json::parse(R"([{"value": 1, "label": "Ręczna"},
        {"value": 2, "label": "Automatyczna"}, {"value": 4, "label": "Priorytet migawki"}])"));

    EXPECT_EQ(set("exposureMode", 4).at("ok"), true);
    EXPECT_EQ(set("exposureMode", 1).at("ok"), true);
    EXPECT_EQ(device->writes, (std::vector<std::pair<std::uint32_t, std::int64_t>>{
                                  {V4L2_CID_EXPOSURE_AUTO, V4L2_EXPOSURE_SHUTTER_PRIORITY},
                                  {V4L2_CID_EXPOSURE_AUTO, V4L2_EXPOSURE_MANUAL}}));
}

// Each case spoils one control of a complete webcam and expects the other 14 to stay. A choice
// needs at least two options: raising the power-line minimum to 2 leaves only the value 2, so the
// control is dropped.
TEST_F(CameraControls, ControlsTheCameraCannotReportCompletelyAreLeftOut) {
    struct Case {
        const char* name;
        std::function<void(FakeControlDevice&)> change;
        const char* missing;
    };
    const Case cases[] = {
        {"value above range", [](FakeControlDevice& d) { d.controls[V4L2_CID_GAIN].value = 256; }, "gain"},
        {"value below range", [](FakeControlDevice& d) { d.controls[V4L2_CID_GAMMA].value = 71; }, "gamma"},
        {"toggle at 2", [](FakeControlDevice& d) { d.controls[V4L2_CID_FOCUS_AUTO].value = 2; }, "focusAuto"},
        {"empty range", [](FakeControlDevice& d) { d.controls[V4L2_CID_CONTRAST].query.maximum = 0; }, "contrast"},
        {"one exposure mode",
         [](FakeControlDevice& d) { d.controls[V4L2_CID_EXPOSURE_AUTO].menu = {V4L2_EXPOSURE_MANUAL}; },
         "exposureMode"},
        {"exposure mode the table lacks", [](FakeControlDevice& d) { d.controls[V4L2_CID_EXPOSURE_AUTO].value = 7; },
         "exposureMode"},
        {"one power-line value in range",
         [](FakeControlDevice& d) { d.controls[V4L2_CID_POWER_LINE_FREQUENCY].query.minimum = 2; }, "powerLine"},
        {"one power-line value offered",
         [](FakeControlDevice& d) { d.controls[V4L2_CID_POWER_LINE_FREQUENCY].menu = {1}; }, "powerLine"},
        {"not reported", [](FakeControlDevice& d) { d.controls.erase(V4L2_CID_SHARPNESS); }, "sharpness"},
        {"not readable", [](FakeControlDevice& d) { d.controls[V4L2_CID_ZOOM_ABSOLUTE].readable = false; }, "zoom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh device for each case keeps the changes from adding up.
        device = FakeControlDevice::webcam();
        c.change(*device);
        const Json reply = snapshot();
        EXPECT_EQ(reply.at("ok"), true);
        EXPECT_EQ(reply.at("controls").size(), 14u);
        EXPECT_TRUE(control(reply, c.missing).is_null());
    }
}

TEST_F(CameraControls, ExposureScaleIsLogarithmicFromAMinimumOfOne) {
    auto& exposure = device->controls[V4L2_CID_EXPOSURE_ABSOLUTE];
    // A logarithmic scale cannot start at 0, since zero has no logarithm, so that minimum falls
    // back to linear. The first entry spells out std::pair so that the type of the list can be
    // deduced; the plain braces after it convert to that type.
    for (const auto& [minimum, scale] : {std::pair{3, "log"}, {1, "log"}, {0, "linear"}}) {
        exposure.query.minimum = minimum;
        EXPECT_EQ(control(snapshot(), "exposure").at("scale"), scale) << minimum;
    }
}

TEST_F(CameraControls, CameraWithoutControlsIsReportedButOk) {
    device->controls.clear();
    const Json reply = snapshot();
    EXPECT_EQ(reply, Json::parse(R"({"ok": true, "deviceId": "0x01200000046d0825", "backend": "uvc",
        "controls": [], "status": "Kamera nie udostępnia regulacji obrazu przez USB."})"));
}

TEST_F(CameraControls, RefusedValuesNeverReachTheCamera) {
    struct Case {
        const char* controlId;
        double value;
        const char* status;
    };
    // NaN and the infinities are answered like fractions, as bad values. 1e300 is finite and
    // whole, so it passes that check and fails on the range instead. It is far too large for a
    // 64-bit integer, so converting it before a range check would be undefined behaviour.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"gain", 2.5, status::badValue},
        {"gain", nan, status::badValue},
        {"gain", infinity, status::badValue},
        {"gain", -infinity, status::badValue},
        {"gain", 1e300, status::unavailable},
        {"gain", -1e300, status::unavailable},
        {"gain", 256, status::unavailable},
        {"brightness", -65, status::unavailable},
        {"focus", 7, status::unavailable},          // off the step grid of 5
        {"exposureMode", 3, status::unavailable},   // not an option
        {"exposureMode", 2, status::unavailable},   // automatic is not offered
        {"powerLine", 3, status::unavailable},      // beyond the camera's range
        {"whiteBalance", 5000, status::unavailable},  // governed by automatic white balance
        {"backlight", 0, status::unavailable},      // read-only
        {"iso", 100, status::unavailable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.controlId) + " " + std::to_string(c.value));
        EXPECT_EQ(set(c.controlId, c.value), (Json{{"ok", false}, {"status", c.status}}));
    }
    // The fake camera keeps the same device through all the cases, so this one check covers them
    // all.
    EXPECT_TRUE(device->writes.empty());
}

TEST_F(CameraControls, AcceptedWritesAnswerAFreshSnapshot) {
    const Json reply = set("brightness", -64);
    EXPECT_EQ(device->writes, (std::vector<std::pair<std::uint32_t, std::int64_t>>{{V4L2_CID_BRIGHTNESS, -64}}));
    EXPECT_EQ(reply.at("ok"), true);
    EXPECT_EQ(reply.at("backend"), "uvc");
    EXPECT_EQ(control(reply, "brightness").at("value"), -64);
    // The write and the reading of the new snapshot share one open device.
    EXPECT_EQ(opens, 1);

    EXPECT_EQ(control(set("focus", 10), "focus").at("value"), 10);
    EXPECT_EQ(control(set("exposure", 2047), "exposure").at("value"), 2047);
}

TEST_F(CameraControls, AWriteTheCameraRefusesIsReported) {
    device->refuseWrites = true;
    EXPECT_EQ(set("gain", 10), (Json{{"ok", false}, {"status", status::rejected}}));
}

TEST_F(CameraControls, IdentifiersThatNameNoUsbCameraAreNotOpened) {
    // The first four have no digits, no prefix, letters that are not hex, or a sign. The next
    // three have a zero location, a zero vendor and a zero product: 0x0000000100000825 splits into
    // location 00000001, vendor 0000 and product 0825. The eighth has 17 digits, more than 64 bits
    // hold, and the last ends in a space.
    for (const char* id : {"0x", "video0", "0xzz", "0x-1", "0x0000000000460825", "0x0000000100000825",
                           "0x0000000100460000", "0x101200000046d0825", "0x01200000046d0825 "}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(CameraUVCControls::snapshotForDeviceId(id, opener()),
                  (Json{{"ok", false}, {"deviceId", id}, {"controls", Json::array()}, {"status", status::noUsbControls}}));
        EXPECT_EQ(CameraUVCControls::setControl(id, "gain", 1, opener()),
                  (Json{{"ok", false}, {"status", status::noUsbControls}}));
    }
    EXPECT_EQ(opens, 0);
}

// The opener reports the cause as an errno value next to a null device. A null device with error 0
// is still a failure and gets the same general text as EIO.
TEST_F(CameraControls, OpenFailuresAreToldByCause) {
    for (const auto& [error, text] : {std::pair{ENOENT, status::disconnected},
                                      {ENODEV, status::disconnected},
                                      {EACCES, status::notPermitted},
                                      {EPERM, status::notPermitted},
                                      {EBUSY, status::busy},
                                      {EIO, status::noUsbControls},
                                      {0, status::noUsbControls}}) {
        SCOPED_TRACE(error);
        // The init capture copies the value because error is a structured binding, which a lambda
        // could not capture by plain name before C++20.
        const CameraUVCControls::Opener failing = [error = error] { return OpenedControlDevice{nullptr, error}; };
        EXPECT_EQ(CameraUVCControls::snapshotForDeviceId(usbId, failing),
                  (Json{{"ok", false}, {"deviceId", usbId}, {"controls", Json::array()}, {"status", text}}));
        EXPECT_EQ(CameraUVCControls::setControl(usbId, "gain", 1, failing), (Json{{"ok", false}, {"status", text}}));
    }
}

}  // namespace
}  // namespace tarvona::host
