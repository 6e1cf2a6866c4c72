#pragma once

#include <QWidget>

#include "app/calibration/calibration_runtime.h"

namespace tarvona {

// The stage's layer for the calibration projection: it keeps the current state
// of CalibrationRuntime::projection(), lets every mouse event through and, as
// the projection only ever rests in its idle state, draws nothing. Main thread only.
class CalibrationProjectionOverlay : public QWidget {
    Q_OBJECT
public:
    explicit CalibrationProjectionOverlay(QWidget* parent = nullptr);

    const CalibrationProjectionState& state() const { return _state; }

private:
    CalibrationProjectionState _state;
};

}  // namespace tarvona
