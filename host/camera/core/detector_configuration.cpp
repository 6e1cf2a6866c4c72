#include "host/camera/core/detector_configuration.h"

#include <algorithm>
#include <cmath>

#include "engine/core/checked_convert.h"

namespace tarvona::host {
namespace {

std::optional<std::int64_t> integerPart(const std::optional<double>& value) {
    if (!value || std::isnan(*value)) return std::nullopt;
    return clampTruncate<std::int64_t>(*value);
}

double fraction(const std::optional<double>& percent, double fallback) {
    return percent && std::isfinite(*percent) ? *percent / 100.0 : fallback;
}

}  // namespace

DetectorConfiguration resolveDetectorConfiguration(const RawDetectorConfiguration& raw) {
    DetectorConfiguration result;
    CaptureRequest& capture = result.capture;
    capture.width = raw.width.value_or(1280);
    capture.height = raw.height.value_or(720);
    capture.fps = raw.fps.value_or(30);
    capture.deviceId = raw.deviceId;
    capture.deviceName = raw.deviceName;

    DetectorThresholds& t = result.thresholds;
    t.redThreshold = fraction(raw.redThreshold, 0.72);
    t.sensitivity = fraction(raw.sensitivity, 0.58);
    if (auto rise = integerPart(raw.brightRiseMinimum)) t.brightRiseMinimum = std::clamp<std::int64_t>(*rise, 4, 40);
    if (auto rise = integerPart(raw.brightChromaRiseMinimum)) {
        t.brightChromaRiseMinimum = std::clamp<std::int64_t>(*rise, 2, 20);
    }
    if (auto area = integerPart(raw.minArea)) t.minArea = std::max<std::int64_t>(*area, 1);
    // minArea is at most the type's maximum here; keep minArea + 1 from overflowing.
    const std::int64_t aboveMin = t.minArea < INT64_MAX ? t.minArea + 1 : INT64_MAX;
    if (auto area = integerPart(raw.maxArea)) t.maxArea = std::max(*area, aboveMin);
    else t.maxArea = std::max<std::int64_t>(4200, aboveMin);

    if (raw.filterStrength) {
        const double s = *raw.filterStrength;
        result.filterStrength = std::isnan(s) ? 0.0f : static_cast<float>(std::clamp(s, 0.0, 1.0));
    }
    result.restart = raw.restart;
    return result;
}

bool needsCaptureRestart(const CaptureRequest& previous, const CaptureRequest& next, bool running, bool restart) {
    const bool sameFormat =
        previous.width == next.width && previous.height == next.height && previous.fps == next.fps;
    return previous.deviceId != next.deviceId || !sameFormat || !running || restart;
}

}  // namespace tarvona::host
