/*
 * Answers the calls the camera host makes into the application, chosen by method name. Frame rate,
 * laser diagnostics and calibration progress must carry a map and go to the calibration, while a
 * laser hit is passed on to be vetted. A call with an unknown name or the wrong kind of arguments
 * changes nothing.
 */
#include <QString>

#include "app/calibration/camera_calibration.h"
#include "app/calibration/channel_text.h"
#include "app/calibration/laser_detection_runtime.h"
#include "app/main/trainer_home.h"

namespace tarvona {

// Every call is answered with an empty reply, whatever it carried.
void TrainerHome::_handleCameraMethodCall(const MethodCall& call, const std::shared_ptr<MethodResult>& result) {
    CameraCalibration& calibration = CameraCalibration::instance();
    const ChannelValue& arguments = call.arguments;
    if (call.method == "cameraFrameRate" && arguments.isMap()) {
        calibration.updateCaptureHealth(arguments);
        const auto fps = finiteNumber(arguments, "fps");
        const auto width = finiteInteger(arguments, "width");
        const auto height = finiteInteger(arguments, "height");
        // The capture health above is updated even when a number is missing; only the status text
        // needs all three. A rate of 29.97 at 1280 by 720 reads "Odebrane 30.0 kl./s · 1280×720".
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
    } else if (call.method == "laserHit") {
        _handleLaserHit(arguments);
    }
    result->success();
}

}  // namespace tarvona
