#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json.h"
#include "host/detection/core/bgra_frame.h"
#include "host/detection/core/laser_frame_analysis.h"

namespace tarvona {

// The detectors' statistics over about one second of analysed frames; the
// bridge sends them as "laserDiagnostics" when the window is due. Detector
// queue only.
class DetectionDiagnosticsWindow {
public:
    explicit DetectionDiagnosticsWindow(double start) : _start(start) {}

    // One analysed frame: what the detectors gave, the reference tracker as the
    // frame left it (its counts stay from the last frame it ran) and how long the
    // detection took in milliseconds.
    void add(const LaserFrameResult& result, const LaserSpotTracker& tracker, double milliseconds);

    // Whether a second has passed from the window's start to windowReading.
    bool due(double windowReading) const { return windowReading - _start >= 1.0; }
    // After a report: a new window from start, detection times included.
    void restart(double start);
    // A new screen mapping: counters and reasons start again from start; the
    // detection times stay, so the next report still includes them.
    void restartKeepingTimes(double start);

    double start() const { return _start; }
    std::int64_t frames() const { return _frames; }
    std::int64_t brightPixels() const { return _brightPixels; }
    std::int64_t redPixels() const { return _redPixels; }
    std::int64_t relativePixels() const { return _relativePixels; }
    std::int64_t area() const { return _area; }
    std::int64_t hits() const { return _hits; }
    std::int64_t shiftMax() const { return _shiftMax; }
    const std::map<std::string, std::int64_t>& reasons() const { return _reasons; }
    const std::vector<double>& detectorTimes() const { return _detectorTimes; }

private:
    double _start;
    std::int64_t _frames = 0;
    std::int64_t _brightPixels = 0;
    std::int64_t _redPixels = 0;
    std::int64_t _relativePixels = 0;
    std::int64_t _area = 0;
    std::int64_t _hits = 0;
    std::int64_t _shiftMax = 0;
    std::map<std::string, std::int64_t> _reasons;
    std::vector<double> _detectorTimes;
};

// The value at position floor((n - 1) * 95 / 100) of the values sorted
// ascending; nothing for no values.
template <typename T>
std::optional<T> ninetyFifthPercentile(std::vector<T> values) {
    if (values.empty()) return std::nullopt;
    const std::size_t index = (values.size() - 1) * 95 / 100;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index), values.end());
    return values[index];
}

// The red light inside the projection area on a 12-pixel grid from (4, 4).
struct LightingReading {
    std::int64_t samples = 0;
    int red95 = 0;                // 0 without samples
    double clippedFraction = 0;   // share of samples at 245 and above; 0 without samples
};
LightingReading measureLighting(const BgraFrame& frame, const NativeScreenMapping& mapping);

// What the running camera tells of its exposure modes.
struct CameraExposureModes {
    bool continuousAutomatic = false;  // it can keep adjusting exposure by itself
    bool lockable = false;             // it offers the locked (manual) mode
    bool locked = false;               // it is in the locked mode now
};
// "zablokowana", "automatyczna" or "sterowana przez kamerę"; the last also
// without a camera.
std::string_view exposureText(const std::optional<CameraExposureModes>& modes);

// The local detector's evidence picture as an 8-bit grey PNG.
struct EvidenceMask {
    std::vector<std::uint8_t> png;
    int width = 0;
    int height = 0;
};

// Everything a "laserDiagnostics" report reads besides the window.
struct LaserDiagnosticsState {
    double elapsedSeconds = 0;  // since the window's start
    double capturedAt = 0;      // capture time of the frame that closes the window
    LightingReading lighting;
    std::optional<CameraExposureModes> exposure;  // none without a camera that tells
    const LaserDetectorSettings& settings;
    const LaserExperiment& experiment;
    const LaserDetectors& detectors;
    std::optional<EvidenceMask> mask;  // given only with the signal preview
};

// The "laserDiagnostics" map: fifteen keys, "lighting" and "experiment" nested;
// the mask is a binary value.
Json laserDiagnosticsPayload(const DetectionDiagnosticsWindow& window, const LaserDiagnosticsState& state);

}  // namespace tarvona
