/*
 * Converts a scene's picture settings to and from JSON and makes changed copies. Reading is all or
 * nothing: one bad value refuses the whole object, so a caller never gets a partly read result.
 */
#include "app/calibration/core/scene_visual_settings.h"

#include <cmath>

namespace tarvona {

Json SceneVisualSettings::toJson() const {
    return {{"filterStrength", filterStrength}, {"brightness", brightness}, {"paletteEnabled", paletteEnabled}};
}

std::optional<SceneVisualSettings> SceneVisualSettings::fromJson(const Json& value) {
    if (!value.is_object()) return std::nullopt;
    const auto strength = value.find("filterStrength");
    const auto brightness = value.find("brightness");
    // Presence and type are settled before get<double>() reads the values.
    if (strength == value.end() || brightness == value.end() || !strength->is_number() || !brightness->is_number()) {
        return std::nullopt;
    }
    SceneVisualSettings settings;
    settings.filterStrength = strength->get<double>();
    settings.brightness = brightness->get<double>();
    if (!std::isfinite(settings.filterStrength) || !std::isfinite(settings.brightness) ||
        settings.filterStrength < 0 || settings.filterStrength > 1 || settings.brightness < 0.2 ||
        settings.brightness > 1) {
        return std::nullopt;
    }
    const auto palette = value.find("paletteEnabled");
    // Absent or null keeps the member's default, true; another type refuses the object instead of
    // falling back to it.
    if (palette != value.end() && !palette->is_null()) {
        if (!palette->is_boolean()) return std::nullopt;
        settings.paletteEnabled = palette->get<bool>();
    }
    return settings;
}

SceneVisualSettings SceneVisualSettings::copyWith(const Changes& changes) const {
    SceneVisualSettings copy = *this;
    // These tests ask whether a change is present, not what it holds, so a paletteEnabled of false
    // is applied.
    if (changes.filterStrength) copy.filterStrength = *changes.filterStrength;
    if (changes.brightness) copy.brightness = *changes.brightness;
    if (changes.paletteEnabled) copy.paletteEnabled = *changes.paletteEnabled;
    return copy;
}

}  // namespace tarvona
