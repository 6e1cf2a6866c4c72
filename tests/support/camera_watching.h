#pragma once

#include "app/calibration/camera_calibration.h"

namespace tarvona::testing {

// A camera-to-picture mapping in force on the process-wide calibration engine for
// the life of the object, as when a camera watches the picture: the projection
// colour filter draws only then. Dropped again at the end, so that later tests
// start without one.
class CameraWatching {
public:
    CameraWatching() {
        CameraCalibration& engine = CameraCalibration::instance();
        engine.setViewport({1600, 900}, 1);
        engine.putMappingInForce(ScreenMapping{{1, 0, 0, 0, 1, 0, 0, 0, 1}, 0, 16.0 / 9});
    }
    ~CameraWatching() { CameraCalibration::instance().invalidate(QString()); }
    CameraWatching(const CameraWatching&) = delete;
    CameraWatching& operator=(const CameraWatching&) = delete;
};

}  // namespace tarvona::testing
