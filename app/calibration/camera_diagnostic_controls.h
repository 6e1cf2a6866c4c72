#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace tarvona {

class CameraCalibration;

// The camera diagnostics section of the laser tuning panel: a warning while no
// calibration is in force, the 8-second recording with frames, the detector's
// analysis line and the result of the last recording, which the user can
// select and copy. Main thread only.
class CameraDiagnosticControls : public QWidget {
    Q_OBJECT
public:
    explicit CameraDiagnosticControls(QWidget* parent = nullptr);

    // Hidden while a mapping is in force.
    QLabel* warning() const { return _warning; }
    QPushButton* recordButton() const { return _record; }
    QLabel* analysis() const { return _analysis; }
    // Hidden while there is no result.
    QLabel* result() const { return _result; }

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refresh();

    CameraCalibration& _engine;
    QLabel* _warning;
    QPushButton* _record;
    QLabel* _analysis;
    QLabel* _result;
};

}  // namespace tarvona
