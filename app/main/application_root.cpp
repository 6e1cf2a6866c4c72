#include "app/main/application_root.h"

#include "app/calibration/calibration_app_layer.h"
#include "app/main/tarvona_system_app.h"

namespace tarvona {

TarvonaSystemApp* makeApplicationRoot() {
    auto* root = new TarvonaSystemApp();
    root->setCalibrationLayer(new CalibrationAppLayer(root));
    return root;
}

}  // namespace tarvona
