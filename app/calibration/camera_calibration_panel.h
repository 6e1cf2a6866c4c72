#pragma once

#include <QFrame>
#include <QString>
#include <optional>

#include "app/calibration/camera_calibration.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvona {

class SwitchRow;
class TrText;

// The picture's width on the wall in centimetres from the width field's text:
// "," reads as ".", white space around the number is allowed; only a finite
// number above 0 is a width.
std::optional<double> pictureWidthCentimeters(const QString& text);

// "Błąd średni: 1.2 px • maksymalny: 3.4 px • średnio 0.25 cm", or the same in
// English; the centimetre part only when the error has one.
QString accuracyLine(const CalibrationError& error, bool english);

// The calibration card: it starts an automatic or a manual calibration,
// re-checks the stored profile, opens the on-screen hit test, and shows the
// engine's status and the last accuracy result. It keeps no calibration state:
// it follows the engine's notifications in place, so the width field keeps its
// text and focus. Only the width text and the lens switch are its own, and a
// new panel starts with the switch on and the field empty. Its width is the
// window's minus 48, at most 1060. Main thread only.
class CameraCalibrationPanel : public QFrame {
    Q_OBJECT
public:
    explicit CameraCalibrationPanel(QWidget* parent = nullptr);

    std::optional<double> widthCm() const;
    bool lensCorrection() const { return _lensCorrection; }

    QLabel* status() const { return _status; }
    // Empty and hidden while the engine has no accuracy result.
    QLabel* accuracy() const { return _accuracy; }
    QLineEdit* widthField() const { return _widthField; }
    SwitchRow* lensSwitch() const { return _lensSwitch; }
    QPushButton* calibrateButton() const { return _calibrate; }
    QPushButton* recheckButton() const { return _recheck; }
    QPushButton* testButton() const { return _test; }
    QPushButton* manualButton() const { return _manual; }
    QPushButton* cancelButton() const { return _cancel; }
    // Shown after a run whose readings agreed only with the lens correction.
    QPushButton* lensAdviceButton() const { return _lensAdvice; }

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    // The picker handed to the engine for manual picking: it opens the points
    // dialog over the screen this panel lies on.
    CameraCalibration::ManualPointPicker picker();

    CameraCalibration& _engine;
    bool _lensCorrection = true;
    QLabel* _status;
    QLabel* _accuracy;
    QLineEdit* _widthField;
    SwitchRow* _lensSwitch;
    QPushButton* _lensAdvice;
    QPushButton* _calibrate;
    QPushButton* _recheck;
    QPushButton* _test;
    QPushButton* _manual;
    QPushButton* _cancel;
};

}  // namespace tarvona
