#pragma once

#include <optional>

#include "engine/core/json.h"

namespace tarvona {

// The picture settings of one scene: laser-filter strength, brightness of the
// shown picture and the colour-filter switch. Also the optional "visualSettings"
// of scene packages.
struct SceneVisualSettings {
    double filterStrength = 0.5;  // 0..1
    double brightness = 0.65;     // 0.2..1
    bool paletteEnabled = true;

    bool operator==(const SceneVisualSettings&) const = default;

    // {"filterStrength", "brightness", "paletteEnabled"}.
    Json toJson() const;
    // Nothing unless value is an object with finite numbers "filterStrength" in
    // 0..1 and "brightness" in 0.2..1 and a boolean, absent or null "paletteEnabled"
    // (true then). Values out of range are refused, not clamped.
    static std::optional<SceneVisualSettings> fromJson(const Json& value);

    struct Changes {
        std::optional<double> filterStrength = std::nullopt;
        std::optional<double> brightness = std::nullopt;
        std::optional<bool> paletteEnabled = std::nullopt;
    };
    SceneVisualSettings copyWith(const Changes& changes) const;
};

}  // namespace tarvona
