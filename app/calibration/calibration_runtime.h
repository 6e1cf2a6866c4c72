#pragma once

#include <QObject>
#include <optional>
#include <vector>

#include "app/calibration/core/screen_mapping.h"

namespace tarvona {

// The state of the projection overlay of the home's stage. The idle state is the
// only one the system creates.
struct CalibrationProjectionState {
    bool active = false;
    int markerIndex = -1;
    bool markerSeen = false;
    bool finished = false;
    bool operator==(const CalibrationProjectionState&) const = default;
};

// A listenable CalibrationProjectionState; changed() fires when the value changes.
class CalibrationProjection : public QObject {
    Q_OBJECT
public:
    const CalibrationProjectionState& value() const { return _value; }
    void setValue(const CalibrationProjectionState& value);

Q_SIGNALS:
    void changed();

private:
    CalibrationProjectionState _value;
};

// How the live run reaches the calibration in force. Main thread only.
class CalibrationRuntime {
public:
    CalibrationRuntime() = delete;

    // The coefficients of the mapping in force (9), else the empty legacy list.
    static std::vector<double> activeHomography();
    // Where a laser spot seen at camera lands in the shown picture (0..1), or
    // nothing: while a calibration runs, without a mapping in force, or outside
    // the picture.
    static std::optional<NormalisedPoint> mapCameraPointToScene(NormalisedPoint camera);
    // The projection overlay's state; starts idle.
    static CalibrationProjection& projection();

private:
    static const std::vector<double> _legacyHomography;
};

}  // namespace tarvona
