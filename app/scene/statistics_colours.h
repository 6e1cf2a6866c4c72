#pragma once

#include <QColor>

namespace tarvona::statistics {

// The colours of the statistics views: teal for what hit, amber for what did not.
inline constexpr QRgb teal = 0xFF4FD1B5;
inline constexpr QRgb amber = 0xFFD4A23E;
// The shade of every other table row and of the chosen list entry.
inline constexpr QRgb shade = 0xFF172125;
inline constexpr QRgb chosen = 0xFF243238;

}  // namespace tarvona::statistics
