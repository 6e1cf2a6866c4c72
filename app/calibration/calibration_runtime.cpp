/*
 * Answers the live run's questions about the calibration from the CameraCalibration instance, and
 * holds the one projection state that the overlay listens to.
 */
#include "app/calibration/calibration_runtime.h"

#include "app/calibration/camera_calibration.h"

namespace tarvona {

const std::vector<double> CalibrationRuntime::_legacyHomography{};

void CalibrationProjection::setValue(const CalibrationProjectionState& value) {
    // An equal value stops here, so writing the same state twice in a row signals at most once.
    if (value == _value) return;
    _value = value;
    Q_EMIT changed();
}

std::vector<double> CalibrationRuntime::activeHomography() {
    const auto& mapping = CameraCalibration::instance().mapping();
    return mapping ? mapping->h : _legacyHomography;
}

std::optional<NormalisedPoint> CalibrationRuntime::mapCameraPointToScene(NormalisedPoint camera) {
    CameraCalibration& engine = CameraCalibration::instance();
    // Tested before the mapping, so a run withholds points even while a mapping exists.
    if (engine.calibrating()) return std::nullopt;
    if (engine.mapping()) return engine.map(camera);
    return ScreenMapping{_legacyHomography, 0, 1}.map(camera);
}

CalibrationProjection& CalibrationRuntime::projection() {
    static CalibrationProjection* projection = new CalibrationProjection();  // lives as long as the process
    return *projection;
}

}  // namespace tarvona
