/*
 * Holds the laser detector's threshold sets and formats the colour of the last spot. Sets are
 * immutable once shared: reading JSON or changing a value builds a new record, while the built-in
 * sets are created once and handed out by reference. Range limits are applied only on reading, and
 * rounding only on writing.
 */
#include "app/calibration/core/laser_detection_settings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/text_units.h"
#include "engine/core/checked_convert.h"

namespace tarvona {
namespace {

using Settings = LaserDetectionSettings;

// The values fill the struct by position, so the order here must match the field order in
// LaserDetectionSettings.
std::shared_ptr<const Settings> preset(const char* name, double red, double sensitivity, double bright,
                                       double chroma, double sceneRed, double minArea, double maxArea,
                                       double debounce) {
    return std::make_shared<const Settings>(
        Settings{name, red, sensitivity, bright, chroma, sceneRed, minArea, maxArea, debounce});
}

// A missing, non-numeric or non-finite value gives the fallback, whereas a finite one outside the
// range moves to the nearest limit: a redThreshold of 20 becomes 40, not 72.
double number(const Json& map, const char* key, double fallback, double low, double high) {
    auto found = map.find(key);
    if (found == map.end() || !found->is_number()) return fallback;
    const double x = found->get<double>();
    return std::isfinite(x) ? std::clamp(x, low, high) : fallback;
}

}  // namespace

std::int64_t roundedWhole(double x) { return clampRound<std::int64_t>(x); }

const std::shared_ptr<const Settings>& Settings::indoor() {
    static const auto value = preset("Czerwony laser / indoor", 72, 58, 14, 8, 9, 4, 4200, 160);
    return value;
}

const std::shared_ptr<const Settings>& Settings::outdoor() {
    static const auto value = preset("Czerwony laser / outdoor", 78, 64, 14, 8, 9, 22, 3600, 180);
    return value;
}

const std::shared_ptr<const Settings>& Settings::brightProjector() {
    static const auto value = preset("Czerwony laser / projektor jasny", 84, 72, 14, 8, 9, 24, 2600, 220);
    return value;
}

const std::shared_ptr<const Settings>& Settings::precisionLab() {
    // The numbers equal those of indoor(), but the name and the object differ, so a comparison by
    // pointer tells the two apart.
    static const auto value = preset("Precision Lab / sprawdzone", 72, 58, 14, 8, 9, 4, 4200, 160);
    return value;
}

const std::shared_ptr<const Settings>& Settings::defaultsForScene(const std::optional<std::string>& key) {
    // Without a key, or with any other key, the scene gets the indoor set.
    return key && *key == "training:precision_lab_sessions" ? precisionLab() : indoor();
}

std::shared_ptr<const Settings> Settings::fromJson(const Json& map) {
    Settings s;
    // Equal to indoor() in content but a separate object.
    if (!map.is_object()) return std::make_shared<const Settings>(s);
    auto name = map.find("name");
    // The second key is tried only when "name" is absent or null; a number or blank text under
    // "name" keeps the default name instead.
    if (name == map.end() || name->is_null()) name = map.find("profileName");
    if (name != map.end() && name->is_string()) {
        const std::string text = trimmedText(name->get<std::string>());
        if (!text.empty()) s.profileName = text;
    }
    // These fallbacks repeat the field defaults in the header, so the two must change together, or
    // an empty object and a non-object would give different sets.
    s.redThreshold = number(map, "redThreshold", 72, 40, 95);
    s.sensitivity = number(map, "sensitivity", 58, 10, 100);
    s.brightRiseMinimum = number(map, "brightRiseMinimum", 14, 4, 40);
    s.brightChromaRiseMinimum = number(map, "brightChromaRiseMinimum", 8, 2, 20);
    s.sceneRedPixelLimit = number(map, "sceneRedPixelLimit", 9, 3, 25);
    s.minArea = number(map, "minArea", 4, 3, 160);
    s.maxArea = number(map, "maxArea", 4200, 600, 9000);
    s.debounceMs = number(map, "debounceMs", 160, 60, 450);
    return std::make_shared<const Settings>(s);
}

Json Settings::toJson() const {
    Json out = Json::object();
    // Stored under the key that fromJson looks up first, so a saved name is found again.
    out["name"] = profileName;
    // Fractions are lost on saving: 72.4 comes back as 72.
    out["redThreshold"] = roundedWhole(redThreshold);
    out["sensitivity"] = roundedWhole(sensitivity);
    out["brightRiseMinimum"] = roundedWhole(brightRiseMinimum);
    out["brightChromaRiseMinimum"] = roundedWhole(brightChromaRiseMinimum);
    out["sceneRedPixelLimit"] = roundedWhole(sceneRedPixelLimit);
    out["minArea"] = roundedWhole(minArea);
    out["maxArea"] = roundedWhole(maxArea);
    out["debounceMs"] = roundedWhole(debounceMs);
    return out;
}

std::shared_ptr<const Settings> Settings::copyWith(const Changes& c) const {
    // Starts from a full copy, so fields left out of the changes keep their values; even an empty
    // change yields a new object.
    Settings s = *this;
    if (c.profileName) s.profileName = *c.profileName;
    s.redThreshold = c.redThreshold.value_or(s.redThreshold);
    s.sensitivity = c.sensitivity.value_or(s.sensitivity);
    s.brightRiseMinimum = c.brightRiseMinimum.value_or(s.brightRiseMinimum);
    s.brightChromaRiseMinimum = c.brightChromaRiseMinimum.value_or(s.brightChromaRiseMinimum);
    s.sceneRedPixelLimit = c.sceneRedPixelLimit.value_or(s.sceneRedPixelLimit);
    s.minArea = c.minArea.value_or(s.minArea);
    s.maxArea = c.maxArea.value_or(s.maxArea);
    s.debounceMs = c.debounceMs.value_or(s.debounceMs);
    return std::make_shared<const Settings>(s);
}

std::string LaserColorSample::rgbLabel() const {
    // The negated test treats a NaN timestamp as no hit as well.
    if (!(timestamp > 0)) return "RGB -/-/-";
    return "RGB " + std::to_string(r) + "/" + std::to_string(g) + "/" + std::to_string(b);
}

std::string LaserColorSample::hsvLabel() const {
    if (!(timestamp > 0)) return "HSV -/-/-";
    // Only the low eight bits count here, which keeps each channel within 0..1.
    const double R = (r & 0xFF) / 255.0, G = (g & 0xFF) / 255.0, B = (b & 0xFF) / 255.0;
    const double M = std::max({R, G, B});
    const double m = std::min({R, G, B});
    const double D = M - m;
    double hue = 0;
    // Grey and black have no spread between channels, so hue stays 0 and the division by D is
    // skipped.
    if (M > 0 && D > 0) {
        // The exact comparison works because M is a copy of one of the three values.
        if (M == R) {
            // For 200/50/100 this is 60 · (−50/150) = −20, moved to 340 below; with saturation 75
            // and value 78 the label reads "HSV 340/75/78".
            hue = 60 * std::fmod((G - B) / D, 6.0);
            if (hue < 0) hue += 360;
        } else if (M == G) {
            hue = 60 * ((B - R) / D + 2);
        } else {
            hue = 60 * ((R - G) / D + 4);
        }
    }
    const double saturation = M > 0 ? D / M : 0;
    return "HSV " + std::to_string(roundedWhole(hue)) + "/" + std::to_string(roundedWhole(saturation * 100)) + "/" +
           std::to_string(roundedWhole(M * 100));
}

}  // namespace tarvona
