#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/detection/core/laser_frame_analysis.h"

namespace tarvona::host {

// The camera and format that "configureLaserDetector" asks for.
struct CaptureRequest {
    std::int64_t width = 1280;
    std::int64_t height = 720;
    std::int64_t fps = 30;
    std::optional<std::string> deviceId;    // an empty text is an identifier too
    std::optional<std::string> deviceName;

    bool operator==(const CaptureRequest&) const = default;
};

// One "configureLaserDetector" request as the channel delivered it: a value is
// absent when the key is missing or holds the wrong kind of value.
struct RawDetectorConfiguration {
    std::optional<std::int64_t> width{}, height{}, fps{};
    std::optional<std::string> deviceId{}, deviceName{};
    std::optional<double> redThreshold{}, sensitivity{};  // percent
    std::optional<double> brightRiseMinimum{}, brightChromaRiseMinimum{}, minArea{}, maxArea{};
    std::optional<double> filterStrength{};
    bool restart = false;  // only the Boolean true restarts
};

struct DetectorConfiguration {
    CaptureRequest capture;
    LaserDetectorSettings thresholds;
    float filterStrength = 0.5f;
    bool restart = false;
};

// Applies the stored defaults and clamps: percentages become fractions (a value
// that is not finite keeps the default), the rises are clamped to 4..40 and
// 2..20, minArea is at least 1 and maxArea at least minArea + 1 (4200 or more when
// absent), both within int, and the filter strength is clamped to 0..1 with NaN giving 0.
DetectorConfiguration resolveDetectorConfiguration(const RawDetectorConfiguration& raw);

// The local detector's filter strength from a number: clamped to 0..1, NaN giving 0.
float clampedFilterStrength(double strength);

// Whether a configuration must restart the capture: another camera identifier
// (set against unset counts), another size or rate, a capture that does not
// run, or an explicit restart.
bool needsCaptureRestart(const CaptureRequest& previous, const CaptureRequest& next, bool running, bool restart);

}  // namespace tarvona::host
