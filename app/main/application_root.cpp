#include "app/main/application_root.h"

#include "app/calibration/calibration_app_layer.h"
#include "app/main/tarvona_system_app.h"
#include "app/main/trainer_home_screen.h"
#include "engine/qt_scheduler.h"

namespace tarvona {

TarvonaSystemApp* makeApplicationRoot() { return makeApplicationRoot(QtScheduler::mainThread()); }

TarvonaSystemApp* makeApplicationRoot(Scheduler& homeScheduler) {
    auto* root = new TarvonaSystemApp(new TrainerHomeScreen(homeScheduler));
    root->setCalibrationLayer(new CalibrationAppLayer(root));
    return root;
}

}  // namespace tarvona
