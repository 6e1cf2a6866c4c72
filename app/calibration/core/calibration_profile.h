#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/calibration/core/calibration_error.h"
#include "app/calibration/core/screen_mapping.h"
#include "engine/core/json.h"

namespace tarvona {

// What a valid calibration profile gives the engine when it is read.
struct StoredCalibrationProfile {
    Json object;  // the whole profile as read
    ScreenMapping mapping;
    bool neutralProjection = true;           // absent means true
    std::optional<double> sceneBrightness;   // a number, clamped to 0.2..1
    std::optional<double> filterStrength;    // a number, clamped to 0..1
};

// Nothing when the text is not a JSON object, its "mapping" is not a valid
// mapping, or "neutralProjection" is present but not a bool. Values of other
// types in "sceneBrightness" and "filterStrength" are skipped.
std::optional<StoredCalibrationProfile> readCalibrationProfile(std::string_view text);
std::optional<StoredCalibrationProfile> calibrationProfileFromJson(Json value);

// Everything a successful calibration writes.
struct CalibrationProfileValues {
    double sceneBrightness = 0.65;
    double filterStrength = 0.5;
    bool neutralProjection = true;
    ScreenMapping mapping;
    Json camera;          // the camera description the host reported, as received
    PixelSize viewport;   // physical pixels at calibration time
    std::optional<double> widthCentimeters;
    CalibrationError error;
    std::string verifiedAt;
};

// The profile object with its keys in their fixed order.
Json buildCalibrationProfile(const CalibrationProfileValues& values);

}  // namespace tarvona
