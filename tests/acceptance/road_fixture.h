#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/calibration/camera_calibration.h"
#include "app/calibration/camera_hardware_controller.h"
#include "app/calibration/core/scene_light_guard.h"
#include "app/l10n/app_language.h"
#include "app/main/application_root.h"
#include "app/main/trainer_home_screen.h"
#include "app/ui/tarvona_system_app.h"
#include "engine/core/scheduler.h"
#include "engine/file_tasks.h"
#include "host/audio/audio_output.h"
#include "host/audio/audio_sink.h"
#include "host/camera/camera_bridge.h"
#include "tests/host_camera/bridge_harness.h"
#include "tests/support/filmed_screen.h"
#include "tests/support/test_support.h"

namespace tarvona::testing {

// A sound output with no server behind it: every sound is refused at once.
class NoSoundServer : public host::AudioSink {
public:
    bool open(Render, Broken, std::string& reason) override {
        reason = "brak serwera dźwięku";
        return false;
    }
    void close() override {}
};

// The program as a shooter meets it, at 1920 × 1080 offscreen: the root made
// as the program makes it (start-up film over the trainer home, calibration
// layer above all) in a fresh HOME, over the real camera bridge with one replay
// camera named "Nagranie" that films the root's own picture, or with no camera
// at all. The timer host answers at once. The home's clock, the start-up film,
// the calibration's waits, the scene reference captures and the games' frames
// run on one manual scheduler; the camera's frames and the host's time limits
// on a manual camera clock. Nothing here reaches into the home: the test
// clicks what is shown, films frames and reads what is shown or stored.
class ShooterRoad : public ::testing::Test {
protected:
    static constexpr int screenWidth = 1920;
    static constexpr int screenHeight = 1080;
    enum class Camera { replay, none };

    explicit ShooterRoad(Camera camera = Camera::replay);
    ~ShooterRoad() override;

    // The host and the application's process-wide parts as at a program start.
    void startHostAndEngine();

    // Builds the root and shows it, as the program does at start.
    void startProgram();
    // A second root on the same HOME, as after a restart: the first root, its
    // calibration engine and the camera bridge are gone and made anew.
    void restartProgram();

    TrainerHomeScreen& homeScreen() const;

    // The work queued on the host's queues and the file queue is done and what
    // it posted back has run.
    void settle();
    // A press of the left button on a shown widget, then settle.
    void click(QWidget* widget);
    // Events, and the manual clock moved on by step, until done holds (at most turns times).
    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds step = std::chrono::milliseconds(100),
                  int turns = 400);

    // Films the root as it is shown now.
    void filmScreen();
    // One camera frame through the bridge, a thirtieth of a second after the last.
    void deliverFrame();
    void deliverFrames(int count);
    // The camera's clock moved on by seconds with no frame: the host's time limits run out.
    void passCameraTime(double seconds);
    // A laser pulse of frames frames at a point of the root's picture (0..1),
    // followed by quiet frames, the manual clock moved on by gap first.
    void firePulse(NormalisedPoint picture, double sigma_px, int frames, std::chrono::milliseconds gap);
    // A point of a widget in the root's picture, 0..1.
    NormalisedPoint pictureOf(const QWidget* widget, QPointF local) const;

    // The automatic calibration, stepped until it ends: boards filmed as they
    // are shown, the engine's settle waits and the host's scans moved on.
    void runCalibration();

    std::unique_ptr<QTemporaryDir> home = std::make_unique<QTemporaryDir>();
    QByteArray earlierHome = qgetenv("HOME");
    ManualScheduler scheduler;
    SceneLightGuard guard{[this] { return scheduler.now(); }};
    std::unique_ptr<CameraCalibration> engine;
    FakeHost timerHost{"tarvona_system/timer"};
    host::AudioOutput sound{std::make_unique<NoSoundServer>()};
    QWidget window;
    host::testing::ManualCameraClock clock;
    FilmedScreen filmed{QSize(screenWidth, screenHeight), -0.03};
    std::unique_ptr<host::testing::ReplayCamera> camera;
    std::shared_ptr<host::CameraBackend> backend;
    std::unique_ptr<host::CameraBridge> bridge;
    std::unique_ptr<TarvonaSystemApp> root;
    int frames = 0;
};

}  // namespace tarvona::testing
