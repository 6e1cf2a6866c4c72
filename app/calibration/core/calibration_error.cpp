/*
 * Judges a finished mapping against measured marker pairs. measure maps each camera point to the
 * screen, scales its offset from the drawn marker to pixels and gathers the mean and the largest
 * distance, which acceptable then holds against limits that grow with the viewport.
 */
#include "app/calibration/core/calibration_error.h"

#include <algorithm>
#include <cmath>

#include "app/calibration/core/calibration_failure.h"

namespace tarvona {

bool CalibrationError::acceptable(PixelSize viewport) const {
    const double shorter = std::min(viewport.width, viewport.height);
    // A shorter side of 1080 allows 6.48 and 3.24 px; at 600 the floors of 5 and 3 apply.
    return maxPixels <= std::max(5.0, 0.006 * shorter) && meanPixels <= std::max(3.0, 0.003 * shorter);
}

CalibrationError measure(const ScreenMapping& mapping, const std::vector<CalibrationPair>& check, PixelSize viewport,
                         std::optional<double> widthCentimeters) {
    // The negated comparisons also turn away NaN sizes.
    if (check.size() < 5 || !(viewport.width > 0) || !(viewport.height > 0)) {
        throw CalibrationFormatError("Brak niezależnego pomiaru");
    }
    double sum = 0;
    double largest = 0;
    for (const CalibrationPair& pair : check) {
        const auto mapped = mapping.map(pair.camera, false);
        if (!mapped) throw CalibrationFormatError("Nieprawidłowe mapowanie");
        const double dx = (mapped->x - pair.screen.x) * viewport.width;
        const double dy = (mapped->y - pair.screen.y) * viewport.height;
        const double distance = std::sqrt(dx * dx + dy * dy);
        sum += distance;
        largest = std::max(largest, distance);
    }
    CalibrationError error;
    error.meanPixels = sum / static_cast<double>(check.size());
    error.maxPixels = largest;
    // Pixels become centimetres by the horizontal scale: 4.8 px of 1920 on a 200 cm picture gives
    // 0.5 cm.
    if (widthCentimeters) error.meanCentimeters = *widthCentimeters * error.meanPixels / viewport.width;
    return error;
}

}  // namespace tarvona
