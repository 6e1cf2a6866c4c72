#include "app/calibration/core/screen_mapping.h"

#include <cmath>

#include "app/calibration/core/calibration_failure.h"

namespace tarvona {

NormalPoint ScreenMapping::corrected(NormalPoint camera, double radial, double aspect) {
    const double a = (camera.x - 0.5) * 2 * aspect;
    const double c = (camera.y - 0.5) * 2;
    const double d = radial * (a * a + c * c) + 1;
    return {a * d / (aspect * 2) + 0.5, c * d / 2 + 0.5};
}

std::optional<NormalPoint> ScreenMapping::map(NormalPoint camera, bool bounded) const {
    if (h.size() != 9) return std::nullopt;
    if (!std::isfinite(camera.x) || !std::isfinite(camera.y)) return std::nullopt;
    return project(h.data(), corrected(camera), bounded);
}

std::optional<NormalPoint> ScreenMapping::project(const double* h, NormalPoint q, bool bounded) {
    const double w = h[6] * q.x + h[7] * q.y + h[8];
    if (!std::isfinite(w) || w == 0 || std::abs(w) < 1e-9) return std::nullopt;
    const double x = (h[0] * q.x + h[1] * q.y + h[2]) / w;
    const double y = (h[3] * q.x + h[4] * q.y + h[5]) / w;
    if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
    if (bounded && (x < 0 || y < 0 || x > 1 || y > 1)) return std::nullopt;
    return NormalPoint{x, y};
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

    bool valid = mapping.h.size() == 9 && std::isfinite(mapping.radial) && std::abs(mapping.radial) <= 0.3 &&
                 std::isfinite(mapping.aspect) && mapping.aspect > 0;
    for (double value : mapping.h) valid = valid && std::isfinite(value);
    if (!valid) throw CalibrationFormatError("Nieprawidłowy profil");
    return mapping;
}

}  // namespace tarvona
