/*
 * Copies the shared projection state when built and after each change signal.
 */
#include "app/calibration/calibration_projection_overlay.h"

namespace tarvona {

CalibrationProjectionOverlay::CalibrationProjectionOverlay(QWidget* parent)
    : QWidget(parent), _state(CalibrationRuntime::projection().value()) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    // Naming the overlay as receiver ends the connection with it, since the projection outlives
    // it.
    connect(&CalibrationRuntime::projection(), &CalibrationProjection::changed, this,
            [this] { _state = CalibrationRuntime::projection().value(); });
}

}  // namespace tarvona
