#pragma once

#include <QColor>
#include <QFrame>

#include "app/calibration/core/lighting_verdict.h"
#include "engine/core/scheduler.h"

class QLabel;

namespace tarvona {

class CameraCalibration;
class TrText;

// The "OBRAZ KAMERY" panel: a verdict on the brightness reserve that the camera
// picture leaves for the laser spot, with the clipped share and the stability
// of the picture, and advice when the reserve is short. It follows the engine's
// lighting reading and, while shown, looks again once a second on the engine's
// clock, so a reading turns stale without new input. Main thread only.
class CameraLightingIndicator : public QFrame {
    Q_OBJECT
public:
    explicit CameraLightingIndicator(QWidget* parent = nullptr);
    ~CameraLightingIndicator() override;

    LightingVerdict verdict() const { return _verdict; }
    TrText* verdictText() const { return _verdictText; }
    QLabel* details() const { return _details; }
    TrText* advice() const { return _advice; }
    QLabel* information() const { return _information; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void stopRefreshing();

    CameraCalibration& _engine;
    Scheduler::TimerId _refreshTimer = 0;
    LightingVerdict _verdict = LightingVerdict::uncalibrated;
    QRgb _frameColour = 0;  // the verdict colour the frame is drawn in
    QLabel* _title;
    QLabel* _information;
    QLabel* _icon;
    TrText* _verdictText;
    QLabel* _details;
    TrText* _advice;
};

}  // namespace tarvona
