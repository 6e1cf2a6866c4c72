#pragma once

#include <QWidget>

class QLabel;

namespace tarvona {

class CameraCalibration;
class LaserExperimentControls;
class TrText;

// The station section of the laser tuning panel: a hint on where the red-pulse
// filter works, the detector comparison controls, and the count of analysis
// frames the host skipped in the last second. Main thread only.
class StationTuningControls : public QWidget {
    Q_OBJECT
public:
    explicit StationTuningControls(QWidget* parent = nullptr);

    TrText* hint() const { return _hint; }
    LaserExperimentControls* experiment() const { return _experiment; }
    QLabel* captureHealth() const { return _captureHealth; }

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refresh();

    CameraCalibration& _engine;
    TrText* _hint;
    LaserExperimentControls* _experiment;
    QLabel* _captureHealth;
};

}  // namespace tarvona
