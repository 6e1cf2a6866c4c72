/*
 * Drives the camera side of the home screen against a scripted host, in both directions. In the
 * first fixture the application asks: it lists cameras and displays, configures the laser detector
 * for the selected camera, and turns replies or errors into status texts. In the second the host
 * calls in with frame rates and invalidated calibrations. Replies arrive through the event loop,
 * so a test scripts the answer, triggers the action, pumps until the call or status appears, and
 * then checks. Camera controls, detection runtime and calibration are singletons shared by the
 * tests, so the fixtures reset some of that state before the home starts. The remaining tests
 * check the conversion of host maps and settings directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/calibration/camera_hardware_controller.h"
#include "app/calibration/laser_detection_runtime.h"
#include "app/calibration/laser_detector_configuration.h"
#include "tests/app_home/home_fixture.h"

namespace tarvona {
namespace {

using testing::FakeHost;
using testing::pumpEventsUntil;

ChannelValue format(int width, int height, int fps) {
    return ChannelValue::map({{"width", width}, {"height", height}, {"maxFps", fps}});
}

// The two default formats make format indexes 0 and 1 valid. Passing an empty list describes a
// camera that offers no formats.
ChannelValue camera(const std::string& id, ChannelValue::List formats = {format(1280, 720, 30), format(640, 480, 60)}) {
    return ChannelValue::map({{"id", id}, {"name", "Kamera " + id}, {"formats", ChannelValue(std::move(formats))}});
}

ChannelValue devicesReply(const std::string& permission, ChannelValue::List cameras) {
    return ChannelValue::map({{"devices", ChannelValue(std::move(cameras))}, {"permission", permission}});
}

// Keeps the order in which the map yields its keys, so a comparison with a list checks the order
// too. The value must be a map, since the pointer is dereferenced unchecked.
std::vector<std::string> keysOf(const ChannelValue& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : *map.asMap()) keys.push_back(key);
    return keys;
}

// A mounted home whose camera host answers as each test scripts it.
class CameraWiringTest : public testing::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        // The controller and the runtime outlive each test, so a device or frame rate left by an
        // earlier one is cleared first.
        CameraHardwareController::instance().disconnect();
        LaserDetectionRuntime::instance().setCameraFrameRate({});
        host.answer("stopLaserDetector", ChannelValue());
        host.answer("selectDevice", ChannelValue());
        host.answer("listDisplays", ChannelValue::map({{"displays", ChannelValue(ChannelValue::List{})}}));
        // The reply repeats the requested device id in its status, which lets a test tell from the
        // status text whose reply has arrived.
        host.answer("configureLaserDetector", [](const MethodCall& call) {
            return MethodResponse{ChannelValue::map(
                {{"status", "Kamera uruchomiona: " + *call.arguments.find("deviceId")->asText()}, {"running", true}})};
        });
    }
    void TearDown() override {
        // A test may end before it has started a home, so the pointer can be null here.
        if (home) home->dispose();
        home.reset();
        HomeTest::TearDown();
    }

    // Starts the home and waits until chain A has listed the cameras.
    void startHome() {
        // Counted beforehand because a test may start several homes in a row, and the listing of
        // an earlier one must not satisfy the wait.
        const std::size_t listed = host.callsOf("listDevices").size();
        home = std::make_unique<TrainerHome>(scheduler);
        home->startUp();
        // The wait ends when the host has received the call; draining afterwards lets the reply
        // reach the home.
        ASSERT_TRUE(pumpEventsUntil([&] { return host.callsOf("listDevices").size() > listed; }));
        testing::drainEvents();
    }
    std::vector<MethodCall> configures() const { return host.callsOf("configureLaserDetector"); }
    // The count covers the whole test, including the configure sent at start-up. It is a lower
    // bound, so further calls do not fail the wait.
    void waitForConfigures(std::size_t count) {
        ASSERT_TRUE(pumpEventsUntil([&] { return configures().size() >= count; }));
        testing::drainEvents();
    }

    std::unique_ptr<TrainerHome> home;
};

TEST_F(CameraWiringTest, StartUpListsTheCamerasAndConfiguresTheDetectorWithARestart) {
    host.answer("listDevices", devicesReply("authorized", {camera("cam-1")}));
    // Of the three entries the text is skipped, which leaves two displays. The second map has no
    // scale, to show the fallback of 1.0.
    host.answer("listDisplays",
                ChannelValue::map({{"displays", ChannelValue(ChannelValue::List{
                                                    ChannelValue::map({{"index", 0}, {"width", 1920}, {"height", 1080},
                                                                       {"scale", 2.0}, {"primary", true}}),
                                                    "not a display",
                                                    ChannelValue::map({{"index", 1}})})}}));
    startHome();
    waitForConfigures(1);
    const ChannelValue arguments = configures()[0].arguments;
    // Pins the exact key set and its order, so a setting added to the message has to be added here
    // as well.
    EXPECT_EQ(keysOf(arguments),
              (std::vector<std::string>{"deviceId", "deviceName", "restart", "width", "height", "fps", "redThreshold",
                                        "sensitivity", "brightRiseMinimum", "brightChromaRiseMinimum", "minArea",
                                        "maxArea", "debounceMs", "filterStrength"}));
    EXPECT_EQ(*arguments.find("restart"), ChannelValue(true));
    // Width and frame rate come from format 0 of the camera, 1280×720 at 30.
    EXPECT_EQ(*arguments.find("width"), ChannelValue(1280));
    EXPECT_EQ(*arguments.find("fps"), ChannelValue(30));
    // The setting is held as a double but must go out as an integer.
    EXPECT_TRUE(arguments.find("redThreshold")->isInt());
    EXPECT_EQ(home->_cameraStatus, "Kamera uruchomiona: cam-1");
    // The controls take over the device because the scripted reply says it is running.
    EXPECT_EQ(CameraHardwareController::instance().deviceId(), QString("cam-1"));

    ASSERT_EQ(home->_displays.size(), 2u);
    EXPECT_EQ(home->_displays[0].width, 1920);
    EXPECT_EQ(home->_displays[0].scale, 2.0);
    EXPECT_TRUE(home->_displays[0].primary);
    EXPECT_EQ(home->_displays[1].scale, 1.0);
    EXPECT_EQ(home->_displayStatus, "Wykryte ekrany: 2");
}

TEST_F(CameraWiringTest, TheCameraStatusFollowsAccessAndTheCameraCount) {
    struct Case {
        const char* permission;
        int cameras;
        const char* status;
    };
    // The count matters in the authorized cases: two cameras are counted, none gives its own text.
    // With notDetermined the one camera goes unmentioned, and an unknown permission is shown as
    // received.
    const std::vector<Case> cases{
        {"authorized", 2, "2 kamera/y wykryte"},       {"authorized", 0, "brak wykrytej kamery"},
        {"notDetermined", 1, "wymagana zgoda systemu"}, {"denied", 0, "odmowa dostępu w systemie"},
        {"restricted", 0, "kamera ograniczona przez system"},
        {"unavailable", 0, "kamera niedostępna — uruchom program ponownie"},
        {"later", 0, "status kamery: later"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TrainerHome::_cameraStatusLabel(c.permission, static_cast<std::size_t>(c.cameras)), c.status);
    }
}

TEST_F(CameraWiringTest, WithoutAccessNothingIsConfiguredUntilAccessIsGranted) {
    host.answer("listDevices", devicesReply("notDetermined", {}));
    startHome();
    EXPECT_EQ(home->_cameraStatus, "wymagana zgoda systemu");
    EXPECT_TRUE(home->_cameras.empty());
    EXPECT_TRUE(configures().empty());

    // The answer to the permission request has the same shape as a device listing, so its cameras
    // can be used without listing again.
    host.answer("requestPermission", devicesReply("authorized", {camera("cam-1")}));
    home->_requestCameraPermission();
    // Checked before any events are pumped: the waiting text is set by the request itself, not by
    // its reply.
    EXPECT_EQ(home->_cameraStatus, "oczekiwanie na zgodę systemu");
    waitForConfigures(1);
    EXPECT_EQ(*configures()[0].arguments.find("restart"), ChannelValue(true));
}

TEST_F(CameraWiringTest, TheChosenCameraIsKeptByIdentityAndClampedWhenGone) {
    host.answer("listDevices", devicesReply("authorized", {camera("a"), camera("b"), camera("c")}));
    startHome();
    // Camera "b" at index 1 with its second format is the choice that the two new listings below
    // put to the test.
    home->_selectCamera(1);
    home->_selectCameraFormat(1);
    ASSERT_EQ(home->_cameras[1].id, "b");

    // "b" moved to the end: it stays chosen; the format index is kept within its formats.
    host.answer("listDevices", devicesReply("authorized", {camera("c"), camera("a"), camera("b")}));
    bool listed = false;
    home->_refreshCameraDevices([&] { listed = true; });
    ASSERT_TRUE(pumpEventsUntil([&] { return listed; }));
    // The old index 1 would now mean "a"; matching by id moves the selection to 2.
    EXPECT_EQ(home->_selectedCameraIndex, 2);
    EXPECT_EQ(home->_selectedFormatIndex, 1);

    // "b" is gone: the index is clamped and the camera now at that place is chosen.
    host.answer("listDevices", devicesReply("authorized", {camera("c", {format(640, 480, 30)}), camera("a")}));
    listed = false;
    home->_refreshCameraDevices([&] { listed = true; });
    ASSERT_TRUE(pumpEventsUntil([&] { return listed; }));
    // Index 2 is past the end of a list of two and becomes 1, which is "a". Its two formats keep
    // format index 1 valid, whereas the single format of "c" would not.
    EXPECT_EQ(home->_selectedCameraIndex, 1);
    EXPECT_EQ(home->_selectedFormatIndex, 1);
    // One configure from start-up, one each from choosing the camera and the format, and one from
    // each of the two refreshes.
    waitForConfigures(5);
    const ChannelValue last = configures().back().arguments;
    EXPECT_EQ(*last.find("deviceId"), ChannelValue("a"));
    // A new listing restarts the capture, unlike a plain camera choice, which sends false.
    EXPECT_EQ(*last.find("restart"), ChannelValue(true));
}

TEST_F(CameraWiringTest, ACameraChoiceResetsTheFormatAndTheFrameRateText) {
    host.answer("listDevices", devicesReply("authorized", {camera("a"), camera("b", {})}));
    startHome();
    home->_selectCameraFormat(1);
    // Plants a reading from the previous camera, so that its replacement by the waiting text can
    // be seen.
    LaserDetectionRuntime::instance().setCameraFrameRate("Odebrane 30.0 kl./s · 1280×720");
    home->_selectCamera(1);
    EXPECT_EQ(home->_selectedFormatIndex, 0);
    EXPECT_EQ(LaserDetectionRuntime::instance().cameraFrameRate(), "Czekam na klatki kamery");
    // The three configures come from start-up, the format choice and the camera choice.
    waitForConfigures(3);
    // A camera without formats leaves the format to the host.
    const ChannelValue last = configures().back().arguments;
    EXPECT_EQ(*last.find("deviceId"), ChannelValue("b"));
    EXPECT_EQ(*last.find("restart"), ChannelValue(false));
    // The keys are left out altogether, not sent as zero or null.
    EXPECT_FALSE(last.contains("width") || last.contains("height") || last.contains("fps"));
}

TEST_F(CameraWiringTest, FailuresEndInStatusLines) {
    struct Case {
        const char* name;
        std::function<void(FakeHost&)> script;
        const char* cameraStatus;  // its beginning
        const char* displayStatus;
    };
    // The first case adds no script and keeps the unimplemented replies set in the loop. The last
    // one sends well-formed replies with wrongly typed contents: a number as the name, and a map
    // where the displays should be a list.
    const std::vector<Case> cases{
        {"no camera channel", [](FakeHost&) {}, "kamera niedostępna — uruchom program ponownie",
         "wykrywanie ekranów niedostępne"},
        {"host errors",
         [](FakeHost& h) {
             h.answer("listDevices", MethodResponse{MethodError{"busy", "zajęte", {}}});
             h.answer("listDisplays", MethodResponse{MethodError{"busy", "zajęte", {}}});
         },
         "błąd kamery: ", "błąd ekranów: "},
        {"a camera named by a number",
         [](FakeHost& h) {
             h.answer("listDevices", devicesReply("authorized", {ChannelValue::map({{"id", "x"}, {"name", 7}})}));
             h.answer("listDisplays", ChannelValue::map({{"displays", ChannelValue::map({})}}));
         },
         "błąd kamery: ", "błąd ekranów: "},
    };
    for (const Case& c : cases) {
        // Set again for each case, so that answers scripted by the previous one do not carry over.
        host.answer("listDevices", MethodResponse{NotImplemented{}});
        host.answer("listDisplays", MethodResponse{NotImplemented{}});
        c.script(host);
        const std::size_t displaysBefore = host.callsOf("listDisplays").size();
        startHome();
        // startHome waits for the camera listing alone, so the display listing needs its own wait
        // before its status is read.
        ASSERT_TRUE(pumpEventsUntil([&] { return host.callsOf("listDisplays").size() > displaysBefore; }));
        testing::drainEvents();
        EXPECT_TRUE(home->_cameraStatus.startsWith(c.cameraStatus)) << c.name << ": " << home->_cameraStatus.toStdString();
        EXPECT_TRUE(home->_displayStatus.startsWith(c.displayStatus)) << c.name;
        EXPECT_TRUE(home->_cameras.empty()) << c.name;
        EXPECT_TRUE(configures().empty()) << c.name;
        // The next start replaces this home, so it is disposed first. The last one is disposed
        // again in TearDown, so dispose must tolerate a second call.
        home->dispose();
    }
    // After the loop the home of the last case remains, and its error text names the offending
    // key.
    EXPECT_TRUE(home->_cameraStatus.contains("name"));
}

TEST_F(CameraWiringTest, TheConfigureReplyDecidesTheCameraControls) {
    host.answer("listDevices", devicesReply("authorized", {camera("a"), camera("b")}));
    startHome();
    waitForConfigures(1);
    ASSERT_EQ(CameraHardwareController::instance().deviceId(), QString("a"));

    // The text "yes" is not the boolean true, so the camera counts as not running: the status is
    // still shown, but the controls let go of the device.
    host.answer("configureLaserDetector", ChannelValue::map({{"status", "zatrzymana"}, {"running", "yes"}}));
    home->_configureLaserDetector();
    waitForConfigures(2);
    EXPECT_EQ(home->_cameraStatus, "zatrzymana");
    EXPECT_EQ(CameraHardwareController::instance().status(), "Wybrana kamera nie jest uruchomiona.");
    EXPECT_FALSE(CameraHardwareController::instance().deviceId().has_value());

    // An error reply has no status of its own, so the text is built from a fixed beginning and the
    // host's message.
    host.answer("configureLaserDetector", MethodResponse{MethodError{"capture", "brak klatek", {}}});
    home->_configureLaserDetector();
    waitForConfigures(3);
    EXPECT_TRUE(home->_cameraStatus.startsWith("detektor nieaktywny: "));
    EXPECT_TRUE(home->_cameraStatus.contains("brak klatek"));
}

// Two configures in flight, answered in reverse order: the later reply wins the
// status line, but the controls stay on the camera chosen last.
TEST_F(CameraWiringTest, AStaleConfigureReplyDoesNotSwitchTheControlsBack) {
    host.answer("listDevices", devicesReply("authorized", {camera("a"), camera("b")}));
    startHome();
    waitForConfigures(1);
    // The delay holds back the reply for "a" so that the one for "b" can overtake it.
    host.setTiming("configureLaserDetector", FakeHost::Timing::late, std::chrono::milliseconds(150));
    home->_selectCamera(0);
    // The timing may be switched back once the host has received the call for "a"; earlier, that
    // call could be answered at once too.
    waitForConfigures(2);
    host.setTiming("configureLaserDetector", FakeHost::Timing::atOnce);
    home->_selectCamera(1);
    // Waiting for "b" first proves the reverse order. Otherwise the controls could end on "b"
    // simply because its reply came last.
    ASSERT_TRUE(pumpEventsUntil([&] { return home->_cameraStatus == "Kamera uruchomiona: b"; }));
    ASSERT_EQ(CameraHardwareController::instance().deviceId(), QString("b"));
    // Then the late reply for "a".
    ASSERT_TRUE(pumpEventsUntil([&] { return home->_cameraStatus == "Kamera uruchomiona: a"; }));
    testing::drainEvents();
    EXPECT_EQ(CameraHardwareController::instance().deviceId(), QString("b"));
}

TEST(LaserDetectorConfiguration, SettingsAreRoundedHalfAwayFromZero) {
    struct Case {
        double value;
        std::int64_t sent;
    };
    // Both halves are needed: rounding to even would turn 72.5 into 72, and rounding half up would
    // turn -72.5 into -72.
    for (const Case c : {Case{72.5, 73}, Case{72.4, 72}, Case{-72.5, -73}}) {
        LaserDetectionSettings settings;
        settings.redThreshold = c.value;
        const ChannelValue arguments =
            laserDetectorConfiguration(CameraDeviceInfo{.id = "x", .name = "X"}, nullptr, settings, 0.4, false);
        EXPECT_EQ(*arguments.find("redThreshold"), ChannelValue(c.sent)) << c.value;
        // The filter strength is a fraction and goes out unrounded; as an integer, 0.4 would
        // become 0.
        EXPECT_EQ(*arguments.find("filterStrength"), ChannelValue(0.4));
        // With these settings the key is omitted, not sent as null.
        EXPECT_FALSE(arguments.contains("sceneRedPixelLimit"));
    }
}

}  // namespace
}  // namespace tarvona

namespace tarvona {
namespace {

// Covers calls made by the host into a running home. No camera listing is scripted, so the home
// has no cameras and its status changes just through the calls under test.
class HostCallsTest : public testing::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        host.answer("stopLaserDetector", ChannelValue());
        host.answer("cancelCalibration", ChannelValue());
        LaserDetectionRuntime::instance().setCameraFrameRate({});
        home = std::make_unique<TrainerHome>(scheduler);
        home->startUp();
        // The start-up lists the cameras after the stored files are read; with no camera host the
        // listing ends in this status, which must not overwrite what the calls below set.
        ASSERT_TRUE(pumpEventsUntil(
            [&] { return home->_cameraStatus == QStringLiteral("kamera niedostępna — uruchom program ponownie"); }));
    }
    void TearDown() override {
        home->dispose();
        home.reset();
        HomeTest::TearDown();
    }
    // The host calls the application and waits for its (empty) reply.
    void call(const std::string& method, const ChannelValue& arguments = {}) {
        bool answered = false;
        host.callApplication(method, arguments, [&](MethodResponse response) {
            answered = true;
            ASSERT_TRUE(std::holds_alternative<ChannelValue>(response));
            EXPECT_TRUE(std::get<ChannelValue>(response).isNull());
        });
        ASSERT_TRUE(pumpEventsUntil([&] { return answered; }));
    }
    std::unique_ptr<TrainerHome> home;
};

TEST_F(HostCallsTest, TheFrameRateReachesTheStatusOnlyWithAllThreeNumbers) {
    struct Case {
        ChannelValue arguments;
        const char* text;  // none: unchanged
    };
    // The first rate is rounded to one decimal, 29.76 to 29.8. The other two leave the status
    // alone: one lacks the height, the other has a width of 1e300, which no integer can hold.
    const std::vector<Case> cases{
        {ChannelValue::map({{"fps", 29.76}, {"width", 1280}, {"height", 720}, {"analysisDropped", 3}}),
         "Odebrane 29.8 kl./s · 1280×720"},
        {ChannelValue::map({{"fps", 30.0}, {"width", 1280}, {"analysisDropped", 4}}), nullptr},
        {ChannelValue::map({{"fps", 30.0}, {"width", 1e300}, {"height", 720}, {"analysisDropped", 5}}), nullptr},
    };
    for (const Case& c : cases) {
        const QString before = home->_cameraStatus;
        call("cameraFrameRate", c.arguments);
        const QString expected = c.text ? QString(c.text) : before;
        EXPECT_EQ(home->_cameraStatus, expected);
        if (c.text) EXPECT_EQ(LaserDetectionRuntime::instance().cameraFrameRate(), expected);
        // The capture health always follows.
        const auto dropped = c.arguments.find("analysisDropped")->asInt().value_or(-1);
        EXPECT_TRUE(CameraCalibration::instance().captureHealth().contains(QString::number(dropped)));
    }
    const QString health = CameraCalibration::instance().captureHealth();
    // Arguments that are not a map are ignored, yet the call is still answered with an empty
    // value, as the helper checks.
    call("cameraFrameRate", ChannelValue("not a map"));
    EXPECT_EQ(CameraCalibration::instance().captureHealth(), health);
}

TEST_F(HostCallsTest, AnInvalidatedCalibrationSaysWhyEvenAfterDisposal) {
    call("calibrationInvalidated", ChannelValue("Kamera została odłączona."));
    EXPECT_TRUE(CameraCalibration::instance().invalidated());
    EXPECT_EQ(CameraCalibration::instance().statusText(), "Kamera została odłączona.");
    // The calibration state lives outside the home and must still be updated after disposal. This
    // call carries no text, so the default one replaces the earlier reason.
    home->dispose();
    call("calibrationInvalidated");
    EXPECT_EQ(CameraCalibration::instance().statusText(), "Powtórz kalibrację.");
}

TEST(CameraRecords, HostMapsBecomeRecordsWithTheirFallbacks) {
    // Missing keys get fallbacks, and the name is built from the index. The text among the formats
    // is skipped, 640.9 is cut to 640, and a label is composed from the numbers when the host
    // sends none.
    const CameraDeviceInfo plain = CameraDeviceInfo::fromPlatformMap(ChannelValue::map(
        {{"index", 2},
         {"formats", ChannelValue(ChannelValue::List{format(1280, 720, 30), "skipped",
                                                     ChannelValue::map({{"width", 640.9}, {"label", "VGA"}})})}}));
    EXPECT_EQ(plain.id, "");
    EXPECT_EQ(plain.name, "Kamera 2");
    EXPECT_EQ(plain.deviceType, "nieznany typ");
    EXPECT_EQ(plain.position, "unknown");
    EXPECT_EQ(plain.modelId, "unknown");
    ASSERT_EQ(plain.formats.size(), 2u);
    EXPECT_EQ(plain.formats[0].label, "1280x720 @ 30 fps");
    EXPECT_EQ(plain.formats[1].width, 640);
    EXPECT_EQ(plain.formats[1].label, "VGA");
    // Without an index the name keeps its trailing space.
    EXPECT_EQ(CameraDeviceInfo::fromPlatformMap(ChannelValue::map({})).name, "Kamera ");

    struct Refused {
        ChannelValue map;
        const char* key;
    };
    // A key that is present with the wrong type is refused, while an absent one gets its fallback.
    // A width too large for an integer is refused as well, even inside a format.
    const std::vector<Refused> refused{
        {ChannelValue::map({{"name", 7}}), "name"},
        {ChannelValue::map({{"formats", "1080p"}}), "formats"},
        {ChannelValue::map({{"formats", ChannelValue(ChannelValue::List{ChannelValue::map({{"width", 1e300}})})}}),
         "width"},
    };
    for (const Refused& r : refused) {
        // Caught by hand because the message must name the offending key, which EXPECT_THROW does
        // not check.
        try {
            CameraDeviceInfo::fromPlatformMap(r.map);
            ADD_FAILURE() << r.key;
        } catch (const PlatformRecordError& error) {
            EXPECT_NE(std::string(error.what()).find(r.key), std::string::npos) << error.what();
        }
    }
    EXPECT_THROW(DisplayDeviceInfo::fromPlatformMap(ChannelValue::map({{"scale", "2x"}})), PlatformRecordError);
    // The number 1 is not taken as true, and unlike the wrongly typed scale it does not throw.
    EXPECT_FALSE(DisplayDeviceInfo::fromPlatformMap(ChannelValue::map({{"primary", 1}})).primary);

    struct Clamp {
        std::int64_t index;
        std::size_t count;
        std::size_t chosen;
    };
    // Below the range gives 0, and 9 of 4 gives 3. An empty list also gives 0, which is no valid
    // position in it, so a caller must check for emptiness before indexing.
    for (const Clamp c : {Clamp{-3, 4, 0}, Clamp{2, 4, 2}, Clamp{9, 4, 3}, Clamp{5, 0, 0}}) {
        EXPECT_EQ(clampedSelection(c.index, c.count), c.chosen);
    }
}

}  // namespace
}  // namespace tarvona
