/*
 * Runs the whole program in a test on clocks moved by hand. The scheduler drives the application's
 * waits, while the frame counter drives the camera clock at 30 frames a second; moving one does
 * not move the other. A picture of the root goes into the filmed screen, frames of it go through
 * the camera bridge, and settle then lets the queues and the main thread's events catch up.
 * startHostAndEngine must run before startProgram, and a restart repeats both on the same HOME.
 */
#include "tests/acceptance/road_fixture.h"

#include <stdlib.h>

#include <cmath>

#include "app/calibration/platform_camera_channel.h"
#include "app/startup/startup_intro.h"
#include "host/camera/v4l2_cameras.h"
#include "tests/support/fake_v4l2_io.h"

namespace tarvona::testing {

using std::chrono::milliseconds;

// The member initialisers have already read the earlier HOME when this body changes it.
ShooterRoad::ShooterRoad(Camera kind) {
    // A fresh HOME for each test: stores, history and profile start empty.
    setenv("HOME", home->path().toUtf8().constData(), 1);
    AppLanguage::choose("pl");
    SceneLightGuard::setInstance(&guard);
    for (const char* method : {"prepare", "speakReady", "beep"}) timerHost.answer(method, ChannelValue{true});
    timerHost.answer("cancel", ChannelValue{});

    window.setGeometry(100, 100, 640, 480);
    window.show();
    if (kind == Camera::replay) {
        camera = std::make_unique<host::testing::ReplayCamera>(
            FilmedScreen::cameraWidth, FilmedScreen::cameraHeight,
            [this](std::uint64_t index) { return filmed.frame(index); });
        backend = camera->backend();
    } else {
        backend = std::make_shared<host::V4l2Cameras>(std::make_shared<host::testing::FakeV4l2Io>());
    }
    startHostAndEngine();
}

void ShooterRoad::startHostAndEngine() {
    // Forgets the camera the old bridge opened, so a wait for an open camera ends only when the
    // new bridge has opened one.
    if (camera) *camera->opened = nullptr;
    bridge.reset();
    {
        // The time limits the old host set die with it.
        std::lock_guard lock(clock.timers->lock);
        clock.timers->waiting.clear();
    }
    engine = std::make_unique<CameraCalibration>(PlatformCameraChannel::instance(), scheduler);
    // On a restart the assignment above has destroyed the engine the process-wide instance pointed
    // to, so the pointer is renewed at once.
    CameraCalibration::setInstance(engine.get());
    // Each start is as the program's, before any home receives the host's calls.
    PlatformCameraChannel::instance().setMethodCallHandler({});
    CameraHardwareController::instance().disconnect();
    bridge = std::make_unique<host::CameraBridge>(&window,
                                                  host::CameraBridgeOptions{backend, clock.clock(), &sound, clock.timer()});
}

ShooterRoad::~ShooterRoad() {
    // The root goes while the bridge, the engine and the scheduler still exist. Queued file work
    // runs before HOME is put back, and the process-wide pointers are cleared before the members
    // they point to are destroyed.
    root.reset();
    drainEvents();
    drainFileTasks();
    PlatformCameraChannel::instance().setMethodCallHandler({});
    bridge.reset();
    drainEvents();
    engine.reset();
    CameraCalibration::setInstance(nullptr);
    SceneLightGuard::setInstance(nullptr);
    AppLanguage::choose("pl");
    setenv("HOME", earlierHome.constData(), 1);
}

void ShooterRoad::startProgram() {
    root.reset(makeApplicationRoot(scheduler, StartupFilm::play));
    root->resize(screenWidth, screenHeight);
    root->show();
    settle();
}

void ShooterRoad::restartProgram() {
    root.reset();
    settle();
    drainFileTasks();
    startHostAndEngine();
    startProgram();
}

TrainerHomeScreen& ShooterRoad::homeScreen() const {
    auto* screen = root->findChild<TrainerHomeScreen*>();
    EXPECT_NE(screen, nullptr);
    return *screen;
}

void ShooterRoad::settle() {
    // The order follows the way results travel: the host's queues, then the file queue, then the
    // events they posted to the main thread.
    bridge->waitUntilIdle();
    fileQueue().sync([] {});
    drainEvents();
}

void ShooterRoad::click(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->isVisible()) << widget->metaObject()->className();
    QTest::mouseClick(widget, Qt::LeftButton);
    settle();
}

// The condition is tested before the clock moves, so one that already holds costs no time. With
// the defaults the limit is 400 × 100 ms = 40 s of manual time, and the last advance is followed
// by one more test.
bool ShooterRoad::runUntil(const std::function<bool()>& done, milliseconds step, int turns) {
    for (int turn = 0; turn < turns; ++turn) {
        settle();
        if (done()) return true;
        scheduler.advance(step);
    }
    settle();
    return done();
}

void ShooterRoad::filmScreen() { filmed.film(root->grab().toImage()); }

void ShooterRoad::deliverFrame() {
    if (!camera || !*camera->opened || !filmed.filming()) return;
    // Frame 45 is stamped 45 / 30 = 1.5 s. Without an open camera or a filmed picture the counter
    // stays as it is.
    clock.advanceTo(static_cast<double>(frames++) / 30.0);
    (*camera->opened)->deliverNext();
    settle();
}

void ShooterRoad::deliverFrames(int count) {
    for (int i = 0; i < count; ++i) deliverFrame();
}

void ShooterRoad::passCameraTime(double seconds) {
    // Rounded up to whole frames: 0.51 s is 15.3 frames and counts as 16. The counter moves with
    // the clock, so the next frame is not stamped earlier than the time reached here.
    frames += static_cast<int>(std::ceil(seconds * 30));
    clock.advanceTo(static_cast<double>(frames) / 30.0);
    settle();
}

void ShooterRoad::firePulse(NormalisedPoint picture, double sigma_px, int pulseFrames, milliseconds gap) {
    scheduler.advance(gap);
    filmed.pulse(picture, sigma_px, pulseFrames);
    deliverFrames(pulseFrames + 3);
}

NormalisedPoint ShooterRoad::pictureOf(const QWidget* widget, QPointF local) const {
    const QPointF inRoot = QPointF(widget->mapTo(root.get(), QPoint(0, 0))) + local;
    return {inRoot.x() / root->width(), inRoot.y() / root->height()};
}

void ShooterRoad::runCalibration() {
    // At most 900 turns of 100 ms, 90 s of manual time; a calibration that still runs then is left
    // for the caller to notice.
    for (int turn = 0; turn < 900 && engine->calibrating(); ++turn) {
        settle();
        filmed.filmBoard(engine->activeBoard(), [this] { return root->grab().toImage(); });
        scheduler.advance(milliseconds(100));
        settle();
        deliverFrame();
    }
}

}  // namespace tarvona::testing
