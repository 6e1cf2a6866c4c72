/*
 * Turns the optional values of one request into a complete detector configuration, and decides
 * whether the capture has to start again for it. The two helpers at the top filter out absent and
 * NaN values before the range clamps run, so such values end in a default. Nothing is kept between
 * calls.
 */
#include "host/camera/core/detector_configuration.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/checked_convert.h"

namespace tarvona::host {
namespace {

// NaN counts as absent, so the caller skips its clamp and takes its default path.
std::optional<int> integerPart(const std::optional<double>& value) {
    if (!value || std::isnan(*value)) return std::nullopt;
    return clampTruncate<int>(*value);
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

    LaserDetectorSettings& t = result.thresholds;
    t.redThreshold = fraction(raw.redThreshold, 0.72);
    t.sensitivity = fraction(raw.sensitivity, 0.58);
    if (auto rise = integerPart(raw.brightRiseMinimum)) t.brightRiseMinimum = std::clamp(*rise, 4, 40);
    if (auto rise = integerPart(raw.brightChromaRiseMinimum)) t.brightChromaRiseMinimum = std::clamp(*rise, 2, 20);
    // minArea stays below INT_MAX so that minArea + 1 fits.
    if (auto area = integerPart(raw.minArea)) t.minArea = std::clamp(*area, 1, INT_MAX - 1);
    // minArea must be settled before this: a request with minArea 5000 and no maxArea gives
    // max(4200, 5001) = 5001, which keeps maxArea above minArea.
    if (auto area = integerPart(raw.maxArea)) t.maxArea = std::max(*area, t.minArea + 1);
    else t.maxArea = std::max(4200, t.minArea + 1);

    if (raw.filterStrength) result.filterStrength = clampedFilterStrength(*raw.filterStrength);
    result.restart = raw.restart;
    return result;
}

float clampedFilterStrength(double strength) {
    // std::clamp would hand NaN back, because both of its comparisons are false for it, so NaN is
    // tested first.
    return std::isnan(strength) ? 0.0f : static_cast<float>(std::clamp(strength, 0.0, 1.0));
}

bool needsCaptureRestart(const CaptureRequest& previous, const CaptureRequest& next, bool running, bool restart) {
    const bool sameFormat =
        previous.width == next.width && previous.height == next.height && previous.fps == next.fps;
    return previous.deviceId != next.deviceId || !sameFormat || !running || restart;
}

}  // namespace tarvona::host
