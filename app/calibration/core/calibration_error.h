#pragma once

#include <optional>
#include <vector>

#include "app/calibration/core/calibration_pair.h"
#include "app/calibration/core/screen_mapping.h"

namespace tarvona {

// A size in physical pixels (logical size times the device pixel ratio).
struct PixelSize {
    double width = 0;
    double height = 0;
};

// A mapping's accuracy on the check board.
struct CalibrationError {
    double meanPixels = 0;
    double maxPixels = 0;
    std::optional<double> meanCentimeters;  // only when the picture's width on the wall is known

    // Both limits inclusive: max ≤ max(5, 0.006 S) and mean ≤ max(3, 0.003 S), S
    // being the viewport's shorter side.
    bool acceptable(PixelSize viewport) const;
};

// The distances between mapped and drawn markers in physical pixels. Throws
// CalibrationFormatError "Brak niezależnego pomiaru" for fewer than 5 pairs or an
// empty viewport, "Nieprawidłowe mapowanie" when a pair cannot be mapped.
CalibrationError measure(const ScreenMapping& mapping, const std::vector<CalibrationPair>& check, PixelSize viewport,
                         std::optional<double> widthCentimeters);

}  // namespace tarvona
