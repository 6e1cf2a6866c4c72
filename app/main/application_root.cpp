/*
 * Nests the trainer home in the start-up splash and the splash in the system app, then gives that
 * root its calibration layer. Both public overloads only choose the splash options and a
 * scheduler; rootWith hands the one scheduler to the home, the splash and the calibration layer.
 */
#include "app/main/application_root.h"

#include <utility>

#include "app/calibration/calibration_app_layer.h"
#include "app/calibration/camera_calibration.h"
#include "app/calibration/core/scene_light_guard.h"
#include "app/main/sight_logo_painter.h"
#include "app/ui/tarvona_system_app.h"
#include "app/main/trainer_home_screen.h"
#include "app/startup/startup_intro.h"
#include "engine/qt_scheduler.h"

namespace tarvona {

namespace {

TarvonaSystemApp* rootWith(Scheduler& scheduler, AppStartupSplashOptions options) {
    // Set here for both overloads, replacing whatever scheduler the passed options held.
    options.scheduler = &scheduler;
    auto* splash = new AppStartupSplash(new TrainerHomeScreen(scheduler), &SightLogoPainter::paint, options);
    auto* root = new TarvonaSystemApp(splash);
    // The scene reference is captured on the same clock as the home's run.
    root->setCalibrationLayer(new CalibrationAppLayer(root, CameraCalibration::instance(), SceneLightGuard::instance(),
                                                      scheduler));
    return root;
}

}  // namespace

TarvonaSystemApp* makeApplicationRoot() {
    AppStartupSplashOptions options;
    // The film honours the desktop's choice of no animations.
    options.animationsSetting = sessionAnimationsSettingReader();
    return rootWith(QtScheduler::mainThread(), std::move(options));
}

TarvonaSystemApp* makeApplicationRoot(Scheduler& scheduler, StartupFilm film) {
    AppStartupSplashOptions options;
    options.filmShown = film == StartupFilm::play;
    return rootWith(scheduler, std::move(options));
}

}  // namespace tarvona
