#include <QString>
#include <cmath>

#include "app/calibration/camera_calibration.h"
#include "app/calibration/channel_text.h"
#include "app/calibration/laser_detection_runtime.h"
#include "app/main/trainer_home.h"
#include "engine/core/checked_convert.h"

namespace tarvona {

namespace {

// A host number that is absent, not a number, not finite or too large for an int counts as absent.
std::optional<int> hostInteger(const ChannelValue& map, const char* key) {
    const ChannelValue* value = map.find(key);
    const auto number = value ? value->asNumber() : std::nullopt;
    return number ? checkedTruncate<int>(*number) : std::nullopt;
}

std::optional<double> hostReal(const ChannelValue& map, const char* key) {
    const ChannelValue* value = map.find(key);
    const auto number = value ? value->asNumber() : std::nullopt;
    if (!number || !std::isfinite(*number)) return std::nullopt;
    return number;
}

}  // namespace

// Every call is answered with an empty reply, whatever it carried.
void TrainerHome::_handleCameraMethodCall(const MethodCall& call, const std::shared_ptr<MethodResult>& result) {
    CameraCalibration& calibration = CameraCalibration::instance();
    const ChannelValue& arguments = call.arguments;
    if (call.method == "cameraFrameRate" && arguments.isMap()) {
        calibration.updateCaptureHealth(arguments);
        const auto fps = hostReal(arguments, "fps");
        const auto width = hostInteger(arguments, "width");
        const auto height = hostInteger(arguments, "height");
        if (_mounted && fps && width && height) {
            const QString text = QStringLiteral("Odebrane ") + QString::number(*fps, 'f', 1) +
                                 QStringLiteral(" kl./s · ") + QString::number(*width) + QStringLiteral("×") +
                                 QString::number(*height);
            LaserDetectionRuntime::instance().setCameraFrameRate(text);
            _cameraStatus = text;
            Q_EMIT changed();
        }
    } else if (call.method == "laserDiagnostics" && arguments.isMap()) {
        calibration.updateLaserDiagnostics(arguments);
    } else if (call.method == "calibrationProgress" && arguments.isMap()) {
        calibration.updateDetectionProgress(arguments);
    } else if (call.method == "calibrationInvalidated") {
        // Whether or not the home is mounted: the calibration must not keep a mapping the host has dropped.
        calibration.invalidate(arguments.isNull() ? QStringLiteral("Powtórz kalibrację.") : channelText(&arguments));
    }
    result->success();
}

}  // namespace tarvona
