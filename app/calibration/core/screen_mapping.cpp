/*
 * Evaluates the camera-to-picture mapping by handing its coefficients to camera_picture_mapping,
 * and converts the mapping to and from JSON. Reading goes in two stages: member and number reject
 * missing or wrongly typed fields, then validMapping judges the values. A ScreenMapping returned
 * by fromJson has passed both.
 */
#include "app/calibration/core/screen_mapping.h"

#include "app/calibration/core/calibration_failure.h"
#include "engine/core/camera_picture_mapping.h"

namespace tarvona {

NormalisedPoint ScreenMapping::corrected(NormalisedPoint camera, double radial, double aspect) {
    return camera_picture_mapping::lensCorrected(camera, radial, aspect);
}

std::optional<NormalisedPoint> ScreenMapping::map(NormalisedPoint camera, bool bounded) const {
    return camera_picture_mapping::mapped(h, radial, aspect, camera, bounded);
}

// No length is checked here: h must point at nine readable doubles, because the span is built with
// a fixed size of 9.
std::optional<NormalisedPoint> ScreenMapping::project(const double* h, NormalisedPoint q, bool bounded) {
    return camera_picture_mapping::projected(std::span<const double>(h, 9), q, bounded);
}

Json ScreenMapping::toJson() const {
    Json json = Json::object();
    json["h"] = h;
    json["radial"] = radial;
    json["aspect"] = aspect;
    return json;
}

namespace {

const Json& member(const Json& json, const char* key) {
    if (!json.is_object() || !json.contains(key)) {
        throw CalibrationTypeError(std::string("brak pola \"") + key + "\" w mapowaniu");
    }
    return json[key];
}

// Integers count as numbers, so a stored 0 reads as 0.0, while the string "0" throws.
double number(const Json& value, const char* key) {
    if (!value.is_number()) throw CalibrationTypeError(std::string("pole \"") + key + "\" nie jest liczbą");
    return value.get<double>();
}

}  // namespace

ScreenMapping ScreenMapping::fromJson(const Json& json) {
    const Json& coefficients = member(json, "h");
    if (!coefficients.is_array()) throw CalibrationTypeError("pole \"h\" nie jest listą");
    ScreenMapping mapping;
    for (const Json& value : coefficients) mapping.h.push_back(number(value, "h"));
    mapping.radial = number(member(json, "radial"), "radial");
    mapping.aspect = number(member(json, "aspect"), "aspect");

    // Nothing before this looks at the length of h or the size of the values; an empty list gets
    // through the loop above.
    if (!camera_picture_mapping::validMapping(mapping.h, mapping.radial, mapping.aspect)) {
        throw CalibrationFormatError("Nieprawidłowy profil");
    }
    return mapping;
}

}  // namespace tarvona
