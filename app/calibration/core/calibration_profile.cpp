/*
 * Converts calibration profiles between JSON and the values the engine uses. Reading goes from
 * text through parseJson to calibrationProfileFromJson, where an unusable mapping rejects the
 * whole profile while a bad brightness or filter value is merely left unset. Writing takes values
 * that have already been measured and stores them unclamped, so the reader is what enforces the
 * ranges.
 */
#include "app/calibration/core/calibration_profile.h"

#include <algorithm>

#include "app/calibration/core/calibration_failure.h"

namespace tarvona {

std::optional<StoredCalibrationProfile> readCalibrationProfile(std::string_view text) {
    auto parsed = parseJson(text);
    if (!parsed) return std::nullopt;
    return calibrationProfileFromJson(std::move(*parsed));
}

std::optional<StoredCalibrationProfile> calibrationProfileFromJson(Json value) {
    if (!value.is_object()) return std::nullopt;
    StoredCalibrationProfile profile;
    profile.object = std::move(value);
    // Bound only after the move, since value no longer holds the profile; keys that are not picked
    // out below stay reachable through profile.object.
    const Json& object = profile.object;
    try {
        // A missing mapping goes in as a null value, so absent and malformed mappings share one
        // path.
        profile.mapping = ScreenMapping::fromJson(object.contains("mapping") ? object["mapping"] : Json());
    } catch (const CalibrationFormatError&) {
        return std::nullopt;
    } catch (const CalibrationTypeError&) {
        return std::nullopt;
    }
    if (object.contains("neutralProjection")) {
        if (!object["neutralProjection"].is_boolean()) return std::nullopt;
        profile.neutralProjection = object["neutralProjection"].get<bool>();
    }
    if (object.contains("sceneBrightness") && object["sceneBrightness"].is_number()) {
        // A stored 0.1 is read as 0.2.
        profile.sceneBrightness = std::clamp(object["sceneBrightness"].get<double>(), 0.2, 1.0);
    }
    if (object.contains("filterStrength") && object["filterStrength"].is_number()) {
        profile.filterStrength = std::clamp(object["filterStrength"].get<double>(), 0.0, 1.0);
    }
    return profile;
}

Json buildCalibrationProfile(const CalibrationProfileValues& values) {
    Json profile = Json::object();
    profile["sceneBrightness"] = values.sceneBrightness;
    profile["filterStrength"] = values.filterStrength;
    profile["neutralProjection"] = values.neutralProjection;
    profile["version"] = 2;
    profile["mapping"] = values.mapping.toJson();
    profile["camera"] = values.camera;
    profile["viewportWidth"] = values.viewport.width;
    profile["viewportHeight"] = values.viewport.height;
    // An unknown width is written as null, so the key is present either way.
    profile["widthCm"] = values.widthCentimeters ? Json(*values.widthCentimeters) : Json(nullptr);
    profile["meanPixels"] = values.error.meanPixels;
    profile["maxPixels"] = values.error.maxPixels;
    profile["verifiedAt"] = values.verifiedAt;
    return profile;
}

}  // namespace tarvona
