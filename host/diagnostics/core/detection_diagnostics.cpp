/*
 * Condenses the detectors' work into one JSON report. The window gathers figures frame by frame
 * through add, and measureLighting samples a single frame for the state that the caller fills in.
 * laserDiagnosticsPayload then joins window and state without changing either, so the caller has
 * to restart the window after a report. The choice between the local and the reference detector
 * decides where some of the report's values come from.
 */
#include "host/diagnostics/core/detection_diagnostics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tarvona {
namespace {

// On a 160 x 120 frame the columns run 4, 16, ... 148 and the rows 4, 16, ... 112, giving at most
// 13 * 10 = 130 samples.
constexpr int gridStart = 4;
constexpr int gridStep = 12;
constexpr int clippedRed = 245;
// The local detector's tracker always asks for at least this many pixels.
constexpr int localMinimumArea = 16;
// Background frames the station needs before its model is trusted.
constexpr int trustedBackgroundFrames = 45;

// A coordinate or age that does not exist is the integer -1.
Json valueOrMinusOne(std::optional<double> value) { return value ? Json(*value) : Json(-1); }

Json experimentMap(const DetectionDiagnosticsWindow& window, const LaserDiagnosticsState& state) {
    const LocalLaserDetector& local = state.detectors.localDetector;
    const std::optional<LaserSpot>& candidate = local.lastCandidate();
    // Not finite while there is no candidate time; the age below is then -1. Otherwise a capture
    // at 12.0 with a candidate at 11.4 gives 0.6, and a candidate time later than the capture
    // gives 0.
    const double candidateTime = local.candidateTime();
    // These times survive restartKeepingTimes, so the percentile and the maximum can cover more
    // frames than the window's frame count.
    const auto p95 = ninetyFifthPercentile(window.detectorTimes());
    const auto& times = window.detectorTimes();
    Json experiment = {
        {"selected", state.experiment.localSelected ? "local" : "reference"},
        {"compare", state.experiment.compareDetectors},
        {"referencePulses", state.detectors.comparisonReferencePulses},
        {"localPulses", state.detectors.comparisonLocalPulses},
        {"referenceReason", std::string(state.detectors.spotTracker.lastReason())},
        {"localReason", std::string(local.reason())},
        {"localReady", local.ready()},
        {"candidateAgeSeconds",
         valueOrMinusOne(std::isfinite(candidateTime) ? std::optional(std::max(0.0, state.capturedAt - candidateTime))
                                                      : std::nullopt)},
        {"candidateArea", candidate ? candidate->area : 0},
        {"candidateX", valueOrMinusOne(candidate ? std::optional(candidate->x) : std::nullopt)},
        {"candidateY", valueOrMinusOne(candidate ? std::optional(candidate->y) : std::nullopt)},
        {"p95Ms", p95 ? Json(*p95) : Json(0)},
        {"maxMs", times.empty() ? 0.0 : *std::max_element(times.begin(), times.end())},
        {"exposureControl", state.exposure && state.exposure->lockable},
        {"exposureReadbackAvailable", false},
    };
    // Without a mask the three keys are absent rather than null or 0, so a reader must test for
    // them.
    if (state.mask) {
        experiment["maskPng"] = Json::binary(state.mask->png);
        experiment["maskWidth"] = state.mask->width;
        experiment["maskHeight"] = state.mask->height;
    }
    return experiment;
}

}  // namespace

// Frames, hits and reasons add up, while the pixel counts, area and shift keep the window's
// highest value: bright pixel counts of 120, 300 and 80 are reported as 300.
void DetectionDiagnosticsWindow::add(const LaserFrameResult& result, const LaserSpotTracker& tracker,
                                     double milliseconds) {
    _detectorTimes.push_back(milliseconds);
    ++_frames;
    // The size of the shift counts, not its direction: -7 and 4 give 7.
    for (const int shift : tracker.globalColorShift()) _shiftMax = std::max<std::int64_t>(_shiftMax, std::abs(shift));
    ++_reasons[std::string(result.reason)];
    _brightPixels = std::max<std::int64_t>(_brightPixels, tracker.brightPixels());
    _redPixels = std::max<std::int64_t>(_redPixels, tracker.redPixels());
    _relativePixels = std::max<std::int64_t>(_relativePixels, tracker.relativePixels());
    _area = std::max<std::int64_t>(_area, result.largestArea);
    if (result.spot) ++_hits;
}

// Builds on restartKeepingTimes, so a new counter needs its reset there only.
void DetectionDiagnosticsWindow::restart(double start) {
    restartKeepingTimes(start);
    _detectorTimes.clear();
}

void DetectionDiagnosticsWindow::restartKeepingTimes(double start) {
    _start = start;
    _frames = _brightPixels = _redPixels = _relativePixels = _area = _hits = _shiftMax = 0;
    _reasons.clear();
}

// Returns the default reading, with 0 samples, when the frame cannot be sampled or no grid point
// lies in the projection area.
LightingReading measureLighting(const BgraFrame& frame, const NativeScreenMapping& mapping) {
    LightingReading reading;
    // The first grid point is at (4, 4), which needs at least five columns and five rows.
    if (frame.width < 5 || frame.height < 5 || !frame.isReadable()) return reading;
    std::vector<int> reds;
    for (int y = gridStart; y < frame.height; y += gridStep) {
        for (int x = gridStart; x < frame.width; x += gridStep) {
            // The mapping takes normalised coordinates, so the pixel position is divided by the
            // frame size. Points without a mapped position are skipped, which keeps the
            // surroundings of the picture out of the reading.
            if (mapping.map({static_cast<double>(x) / frame.width, static_cast<double>(y) / frame.height})) {
                reds.push_back(frame.pixel(x, y)[2]);
            }
        }
    }
    if (reds.empty()) return reading;
    reading.samples = static_cast<std::int64_t>(reds.size());
    const auto clipped = std::count_if(reds.begin(), reds.end(), [](int red) { return red >= clippedRed; });
    reading.clippedFraction = static_cast<double>(clipped) / static_cast<double>(reds.size());
    // Last use of the samples, since moving them away leaves nothing to count. The dereference
    // relies on the empty case having returned above. With 100 samples the index is 99 * 95 / 100
    // = 94, the 95th smallest value.
    reading.red95 = *ninetyFifthPercentile(std::move(reds));
    return reading;
}

std::string_view exposureText(const std::optional<CameraExposureModes>& modes) {
    // The locked flag matters only for a camera with continuous automatic exposure; without that
    // mode the answer is the same whether it is set or not.
    if (!modes || !modes->continuousAutomatic) return "sterowana przez kamerę";
    return modes->locked ? "zablokowana" : "automatyczna";
}

Json laserDiagnosticsPayload(const DetectionDiagnosticsWindow& window, const LaserDiagnosticsState& state) {
    // Switches the minimum area, the trust flag and the status text. "automatic" and "modelError"
    // come from the station in both cases.
    const bool local = state.experiment.localSelected;
    const StationVision& station = state.detectors.stationVision;
    Json reasons = Json::object();
    for (const auto& [reason, count] : window.reasons()) reasons[reason] = count;
    // The rate uses the real elapsed time, not a nominal second: 30 frames in 1.2 seconds give 25.
    // Zero elapsed time gives 0.0 in place of a division by zero. For the reference detector,
    // "modelTrusted" needs the station's flag as well as the background count, so 44 frames still
    // report false.
    return {
        {"fps", state.elapsedSeconds > 0 ? static_cast<double>(window.frames()) / state.elapsedSeconds : 0.0},
        {"brightPixels", window.brightPixels()},
        {"redPixels", window.redPixels()},
        {"relativePixels", window.relativePixels()},
        {"area", window.area()},
        {"candidates", window.hits()},
        {"minArea", local ? localMinimumArea : state.settings.minArea},
        {"exposure", std::string(exposureText(state.exposure))},
        {"lighting",
         {{"samples", state.lighting.samples},
          {"red95", state.lighting.red95},
          {"clippedFraction", state.lighting.clippedFraction},
          {"shiftMax", window.shiftMax()}}},
        {"automatic", station.active},
        {"modelTrusted", local ? state.detectors.localDetector.ready()
                               : station.trusted && station.backgroundFrames >= trustedBackgroundFrames},
        {"modelStatus", std::string(local ? state.detectors.localDetector.reason() : station.reason)},
        {"experiment", experimentMap(window, state)},
        {"modelError", station.fitError},
        {"reasons", std::move(reasons)},
    };
}

}  // namespace tarvona
