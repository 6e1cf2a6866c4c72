#pragma once

#include <QColor>

namespace tarvona::camera_health {

// The muted grey of the camera health views' hints and of a verdict without a measurement.
inline constexpr QRgb grey = 0xFF91A3AD;
// The warning colour of the health views (a short brightness reserve, no calibration).
inline constexpr QRgb amber = 0xFFFFB547;

}  // namespace tarvona::camera_health
