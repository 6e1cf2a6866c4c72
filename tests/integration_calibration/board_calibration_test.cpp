#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <cmath>
#include <map>
#include <memory>

#include "app/calibration/calibration_app_layer.h"
#include "app/calibration/camera_calibration.h"
#include "app/calibration/core/scene_light_guard.h"
#include "app/ui/tarvona_system_app.h"
#include "engine/core/scheduler.h"
#include "engine/core/seeded_random.h"
#include "engine/file_tasks.h"
#include "engine/serial_queue.h"
#include "tests/host_camera/bridge_harness.h"
#include "tests/support/filmed_screen.h"

namespace tarvona {
namespace {

using host::CameraBridge;
using host::CameraBridgeOptions;
using host::CapturedFrame;
using host::PixelFormat;
using host::ReplayFrameSource;
using host::testing::ManualCameraClock;
using host::testing::ReplayCamera;
using testing::drainEvents;
using testing::FilmedScreen;

constexpr int cameraWidth = FilmedScreen::cameraWidth;
constexpr int cameraHeight = FilmedScreen::cameraHeight;
constexpr double screenWidth = 1920;
constexpr double screenHeight = 1080;

struct LensCase {
    const char* name;
    double lensTerm;  // the camera's radial term, in half diagonals
    bool lens;        // the calibration searches a lens coefficient
};

// The application's calibration engine against the real camera bridge over one
// replay camera that films the shown boards. The engine's settle waits, the
// camera's frame times and the host's time limits move by hand.
class BoardCalibration : public ::testing::TestWithParam<LensCase> {
protected:
    BoardCalibration()
        : screen(std::make_shared<FilmedScreen>(QSize(int(screenWidth), int(screenHeight)), GetParam().lensTerm)),
          camera(cameraWidth, cameraHeight, [screen = screen](std::uint64_t index) { return screen->frame(index); }) {
        window.setGeometry(100, 100, 640, 480);
        window.show();
        drainEvents();
        bridge = std::make_unique<CameraBridge>(&window, CameraBridgeOptions{camera.backend(), clock.clock(), nullptr, clock.timer()});
        engine = std::make_unique<CameraCalibration>(PlatformCameraChannel::instance(), scheduler);
        // The application's screen, with the calibration layer that draws the boards.
        root = std::make_unique<TarvonaSystemApp>();
        root->setCalibrationLayer(new CalibrationAppLayer(root.get(), *engine, guard, scheduler));
        root->resize(int(screenWidth), int(screenHeight));
        root->show();
        drainEvents();
        // The home's handler of the host's calls, as far as the calibration needs it.
        PlatformCameraChannel::instance().setMethodCallHandler(
            [this](const MethodCall& call, std::shared_ptr<MethodResult> result) {
                if (call.method == "calibrationProgress") {
                    engine->updateDetectionProgress(call.arguments);
                    statuses.push_back(engine->statusText().toStdString());
                } else if (call.method == "calibrationInvalidated") {
                    const std::string* text = call.arguments.asText();
                    engine->invalidate(text ? QString::fromStdString(*text) : QStringLiteral("Powtórz kalibrację."));
                }
                result->success();
            });
    }
    ~BoardCalibration() override {
        PlatformCameraChannel::instance().setMethodCallHandler({});
        root.reset();
        engine.reset();
        bridge.reset();
        drainEvents();
    }

    // Starts the camera as the home does before any calibration.
    void startCamera() {
        bool answered = false;
        PlatformCameraChannel::instance().invokeMapMethod(
            "configureLaserDetector",
            ChannelValue::map({{"deviceId", "replay"}, {"width", cameraWidth}, {"height", cameraHeight}, {"fps", 30}}),
            [&](CameraChannelReply reply) {
                answered = true;
                EXPECT_EQ(reply.value.find("running") ? reply.value.find("running")->asBool() : std::nullopt, true)
                    << reply.value.debugString();
            });
        ASSERT_TRUE(testing::pumpEventsUntil([&] { return answered; }));
        engine->selectDevice("replay");
    }

    // One turn: events, the board on screen, the engine's waits, one camera frame.
    // A new board is drawn before the engine's settle wait ends, that is before
    // the host is asked to read it.
    void step() {
        settle();
        screen->filmBoard(engine->activeBoard(), [this] { return root->grab().toImage(); });
        if (scheduler.pendingTimers() > 0) {
            scheduler.advance(std::chrono::milliseconds(700));
            settle();
        }
        if (screen->filming() && *camera.opened) deliverFrame();
    }
    // The work queued on the host's queues and on the file queue is done, and
    // what it posted back has run: a step does not depend on how fast the
    // machine is (a profile's fsync may take long on a loaded one).
    void settle() {
        bridge->waitUntilIdle();
        fileQueue().sync([] {});
        drainEvents();
    }
    void deliverFrame() {
        clock.advanceTo(static_cast<double>(frames++) / 30.0);
        (*camera.opened)->deliverNext();
        bridge->waitUntilIdle();
        drainEvents();
    }

    QWidget window;
    ManualCameraClock clock;
    std::shared_ptr<FilmedScreen> screen;
    ReplayCamera camera;
    std::unique_ptr<CameraBridge> bridge;
    ManualScheduler scheduler;
    std::unique_ptr<CameraCalibration> engine;
    SceneLightGuard guard;
    std::unique_ptr<TarvonaSystemApp> root;
    std::vector<std::string> statuses;
    int frames = 0;
};

TEST_P(BoardCalibration, TheFittedMappingFindsEveryPointOfThePicture) {
    startCamera();
    ASSERT_EQ(engine->pixels().width, screenWidth);
    engine->calibrate({}, std::nullopt, {.lens = GetParam().lens});
    for (int i = 0; i < 600 && engine->calibrating(); ++i) step();
    ASSERT_FALSE(engine->calibrating());
    ASSERT_TRUE(engine->mapping().has_value()) << engine->statusText().toStdString();
    EXPECT_FALSE(engine->invalidated());
    EXPECT_EQ(engine->statusText().toStdString(), "Położenie ekranu sprawdzone. Filtr czerwonego impulsu jest aktywny.");

    // The host's progress reached the board the engine showed.
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ(statuses.back().rfind("Stabilne znaczniki: 9/9. ", 0), 0u) << statuses.back();

    // A 7 × 7 grid over the picture, seen by the camera and mapped back.
    double sum = 0, worst = 0;
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 7; ++column) {
            const NormalisedPoint truth{0.05 + 0.15 * column, 0.05 + 0.15 * row};
            const auto mapped = engine->map(screen->cameraPointOf(truth));
            ASSERT_TRUE(mapped.has_value()) << truth.x << ", " << truth.y;
            const double error =
                std::hypot((mapped->x - truth.x) * screenWidth, (mapped->y - truth.y) * screenHeight);
            sum += error;
            worst = std::max(worst, error);
        }
    }
    EXPECT_LE(sum / 49, 2.0);
    EXPECT_LE(worst, 5.0);
    if (GetParam().lens) {
        EXPECT_LT(engine->mapping()->radial, 0);
    }

    // The host keeps the mapping for the camera it reported: further frames of
    // that camera do not drop it.
    for (int i = 0; i < 5; ++i) deliverFrame();
    EXPECT_FALSE(engine->invalidated());
    EXPECT_TRUE(engine->mapping().has_value());
}

INSTANTIATE_TEST_SUITE_P(Cameras, BoardCalibration,
                         ::testing::Values(LensCase{"Keystone", 0.0, false}, LensCase{"KeystoneAndLens", -0.03, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvona
