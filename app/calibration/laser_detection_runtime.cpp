/*
 * Holds the current laser detection values as one process-wide object and signals when one is
 * replaced. Each setter ignores a value it already holds. It stores a new one before emitting its
 * signal, so a slot that reads the getter gets the new value.
 */
#include "app/calibration/laser_detection_runtime.h"

namespace tarvona {

LaserDetectionRuntime& LaserDetectionRuntime::instance() {
    static LaserDetectionRuntime* runtime = new LaserDetectionRuntime();  // lives as long as the process
    return *runtime;
}

LaserDetectionRuntime::LaserDetectionRuntime()
    : _settings(LaserDetectionSettings::indoor()), _cameraFrameRate("Czekam na klatki kamery"),
      _lastSample(std::make_shared<const LaserColorSample>()) {}

void LaserDetectionRuntime::setSettings(std::shared_ptr<const LaserDetectionSettings> settings) {
    // The pointers are compared, not the contents: a separate object with equal settings still
    // notifies. Null is ignored, so it cannot replace the settings held.
    if (!settings || settings == _settings) return;
    _settings = std::move(settings);
    Q_EMIT settingsChanged();
}

void LaserDetectionRuntime::setCameraFrameRate(const QString& text) {
    // Texts are values: an equal text is the same value.
    if (text == _cameraFrameRate) return;
    _cameraFrameRate = text;
    Q_EMIT cameraFrameRateChanged();
}

void LaserDetectionRuntime::setLastSample(std::shared_ptr<const LaserColorSample> sample) {
    if (!sample || sample == _lastSample) return;
    _lastSample = std::move(sample);
    Q_EMIT lastSampleChanged();
}

}  // namespace tarvona
