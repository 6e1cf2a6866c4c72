#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/json.h"

namespace tarvona {

// The detector thresholds and the two vetting numbers of the application. Records
// are shared by pointer and compared by identity: the built-in sets are single
// constant objects, so handing out a default twice gives the same object.
struct LaserDetectionSettings {
    std::string profileName = "Czerwony laser / indoor";
    double redThreshold = 72;             // 40..95 %
    double sensitivity = 58;              // 10..100 %
    double brightRiseMinimum = 14;        // 4..40
    double brightChromaRiseMinimum = 8;   // 2..20
    double sceneRedPixelLimit = 9;        // 3..25
    double minArea = 4;                   // 3..160 camera pixels
    double maxArea = 4200;                // 600..9000 camera pixels
    double debounceMs = 160;              // 60..450 ms

    // Never fails: bad numbers take their defaults, out-of-range ones are clamped.
    static std::shared_ptr<const LaserDetectionSettings> fromJson(const Json& map);
    // "name" and the eight numbers rounded to whole numbers, in field order.
    Json toJson() const;

    struct Changes {
        std::optional<std::string> profileName = std::nullopt;
        std::optional<double> redThreshold = std::nullopt;
        std::optional<double> sensitivity = std::nullopt;
        std::optional<double> brightRiseMinimum = std::nullopt;
        std::optional<double> brightChromaRiseMinimum = std::nullopt;
        std::optional<double> sceneRedPixelLimit = std::nullopt;
        std::optional<double> minArea = std::nullopt;
        std::optional<double> maxArea = std::nullopt;
        std::optional<double> debounceMs = std::nullopt;
    };
    // A new record; the given values are not clamped.
    std::shared_ptr<const LaserDetectionSettings> copyWith(const Changes& changes) const;

    static const std::shared_ptr<const LaserDetectionSettings>& indoor();
    static const std::shared_ptr<const LaserDetectionSettings>& outdoor();
    static const std::shared_ptr<const LaserDetectionSettings>& brightProjector();
    static const std::shared_ptr<const LaserDetectionSettings>& precisionLab();
    // The detector settings of a scene without a stored set.
    static const std::shared_ptr<const LaserDetectionSettings>& defaultsForScene(const std::optional<std::string>& key);
};

// Rounds halves away from zero to a whole number, clamped into 64 bits.
std::int64_t roundedWhole(double x);

// The colour of the last laser spot.
struct LaserColorSample {
    int r = 0;
    int g = 0;
    int b = 0;
    double timestamp = 0;  // seconds of the host's clock; 0: no hit yet

    std::string rgbLabel() const;
    std::string hsvLabel() const;
};

}  // namespace tarvona
