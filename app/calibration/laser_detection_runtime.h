#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "app/calibration/core/laser_detection_settings.h"

namespace tarvona {

// The process-wide values of laser detection: the settings in force, the camera
// frame-rate text and the colour of the last laser spot. A value notifies when a
// different object is assigned; assigning the object it holds does nothing.
// Main thread only.
class LaserDetectionRuntime : public QObject {
    Q_OBJECT
public:
    static LaserDetectionRuntime& instance();

    const std::shared_ptr<const LaserDetectionSettings>& settings() const { return _settings; }
    void setSettings(std::shared_ptr<const LaserDetectionSettings> settings);

    const QString& cameraFrameRate() const { return _cameraFrameRate; }
    void setCameraFrameRate(const QString& text);

    const std::shared_ptr<const LaserColorSample>& lastSample() const { return _lastSample; }
    void setLastSample(std::shared_ptr<const LaserColorSample> sample);

Q_SIGNALS:
    void settingsChanged();
    void cameraFrameRateChanged();
    void lastSampleChanged();

private:
    LaserDetectionRuntime();

    std::shared_ptr<const LaserDetectionSettings> _settings;
    QString _cameraFrameRate;
    std::shared_ptr<const LaserColorSample> _lastSample;
};

}  // namespace tarvona
