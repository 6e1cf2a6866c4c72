#pragma once

#include <QWidget>

namespace tarvona {

class CameraCalibrationPanel;

// The settings card holding the calibration panel, as wide as the window less
// 144 px, at most 780 px. Main thread only.
class CalibrationSetupCard : public QWidget {
    Q_OBJECT
public:
    explicit CalibrationSetupCard(QWidget* parent = nullptr);

    CameraCalibrationPanel* panel() const { return _panel; }

private:
    CameraCalibrationPanel* _panel;
};

}  // namespace tarvona
