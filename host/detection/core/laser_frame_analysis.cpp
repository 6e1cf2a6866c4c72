/*
 * Runs one camera frame through the selected laser detectors and gathers their results into a
 * single answer. The station looks at the frame first, then the reference tracker, which uses the
 * station's evidence and noise figures, then the local detector. The pulse rules follow and decide
 * whether a spot starts a new pulse; last, the selected detector's values are copied to the common
 * fields. The detectors object carries state from frame to frame, so the result of one call
 * depends on those before it.
 */
#include "host/detection/core/laser_frame_analysis.h"

#include <algorithm>
#include <cmath>

#include "engine/core/checked_convert.h"

namespace tarvona {

namespace {

// The limits of the learned-background tests: fixed while the station learns
// its background, then from the noise it saw meanwhile.
struct NoiseLimits {
    int minimumNeutralArea = 4;
    int minimumSignalArea = 4;
    int strongRedDominance = 255;
};

NoiseLimits noiseLimits(const StationVision& station) {
    if (station.backgroundFrames < 45) return {};
    const auto grown = [](int area) { return clampTruncate<int>(std::ceil(1.5 * area)) + 1; };
    // A neutral noise area of 20 gives ceil(30) + 1 = 31, while 2 gives 4, raised to 12. A noise
    // dominance of 10 gives 22. The clamps bound the limits for a very quiet or very noisy scene.
    return NoiseLimits{
        .minimumNeutralArea = std::clamp(grown(station.neutralNoiseArea), 12, 120),
        .minimumSignalArea = std::clamp(grown(station.noiseArea), 4, 120),
        .strongRedDominance = std::clamp(station.noiseDominance + 12, 16, 200),
    };
}

// While the station learns its background it records the largest noise
// components that the tracker offers.
void observeNoise(StationVision& station, const LaserSpot& component) {
    // Recording ends just where noiseLimits starts to use the figures, at 45 frames, so components
    // seen later cannot raise the limits.
    if (station.backgroundFrames > 44) return;
    const int greenOrBlue = std::max(component.g, component.b);
    station.noiseArea = std::max(station.noiseArea, component.area);
    station.noiseDominance = std::max(station.noiseDominance, component.r - greenOrBlue);
    // A component counts as neutral when red leads by at most 4: r 200 with a larger other channel
    // of 196 does, with 195 it does not.
    if (greenOrBlue + 4 >= component.r) station.neutralNoiseArea = std::max(station.neutralNoiseArea, component.area);
}

std::optional<LaserSpot> runReferenceTracker(const BgraFrame& frame, const NativeScreenMapping& mapping,
                                             const LaserDetectorSettings& settings, bool station,
                                             LaserDetectors& detectors) {
    StationVision& stationVision = detectors.stationVision;
    // Taken before the search, so noise observed in this frame affects the limits of a later one
    // at the earliest.
    const NoiseLimits limits = noiseLimits(stationVision);
    // FunctionRef does not own its callable, so this must stay a named local that lives until
    // detect returns.
    const auto observe = [&stationVision](const LaserSpot& component) { observeNoise(stationVision, component); };
    const auto inside = [&mapping](double x, double y) { return mapping.map({x, y}).has_value(); };
    // With the station active, areas of 4 to 4200 replace the configured ones, and only then are
    // the evidence and the noise observer passed.
    return detectors.spotTracker.detect(
        frame, LaserSpotSearch{
                   .redMinimum = laserRedMinimum(settings),
                   .dominanceMinimum = laserDominanceMinimum(settings),
                   .minArea = station ? 4 : settings.minArea,
                   .maxArea = station ? 4200 : settings.maxArea,
                   .brightRiseMinimum = settings.brightRiseMinimum,
                   .brightChromaRiseMinimum = settings.brightChromaRiseMinimum,
                   .stationEvidence = station ? std::span<const std::uint8_t>(stationVision.evidence)
                                              : std::span<const std::uint8_t>(),
                   .centreWeights = {},
                   .relativeEvidence = false,
                   .minimumNeutralArea = limits.minimumNeutralArea,
                   .minimumSignalArea = limits.minimumSignalArea,
                   .strongRedDominance = limits.strongRedDominance,
                   .observeComponent = station ? std::optional<FunctionRef<void(const LaserSpot&)>>(observe)
                                               : std::nullopt,
                   .inside = inside,
               });
}

}  // namespace

int laserRedMinimum(const LaserDetectorSettings& settings) {
    // The default 0.72 gives 183.6, so 183.
    return clampTruncate<int>(settings.redThreshold * 255, clampTruncate<int>(LaserDetectorSettings{}.redThreshold * 255));
}

int laserDominanceMinimum(const LaserDetectorSettings& settings) {
    // The default 0.58 gives 75.4, so 75.
    return clampTruncate<int>(settings.sensitivity * 130, clampTruncate<int>(LaserDetectorSettings{}.sensitivity * 130));
}

LaserFrameResult analyzeLaserFrame(const BgraFrame& frame, double capturedAt, const NativeScreenMapping& mapping,
                                   const LaserDetectorSettings& settings, const LaserExperiment& experiment,
                                   LaserDetectors& detectors) {
    LaserSpotTracker& tracker = detectors.spotTracker;
    LocalLaserDetector& local = detectors.localDetector;
    StationVision& stationVision = detectors.stationVision;
    const bool station = stationVision.active;
    const bool readable = frame.isReadable();

    LaserFrameResult out;
    // The default experiment runs the local detector alone, even with the station active;
    // comparing runs both, and a preview adds the local one beside a selected reference.
    const bool runLocal = experiment.localSelected || experiment.compareDetectors || experiment.signalPreview;
    const bool runReference = !experiment.localSelected || experiment.compareDetectors;
    const bool runStation = station && (!experiment.localSelected || experiment.compareDetectors);

    if (runStation && readable) {
        stationVision.analyze(frame, capturedAt);
        out.stationRan = true;
    }
    if (runReference && readable) {
        out.referenceSpot = runReferenceTracker(frame, mapping, settings, station, detectors);
        out.referenceRan = true;
    }
    if (runLocal) {
        out.localSpot = local.analyze(frame, mapping, capturedAt);
        out.localRan = true;
    }

    // The pulse rule is also called for a frame without a spot, so it learns of gaps; a detector
    // that did not run leaves its rule untouched.
    if (out.referenceRan) {
        out.referencePulse = stationVision.newPulse(out.referenceSpot, capturedAt);
        detectors.comparisonReferencePulses += out.referencePulse;
    }
    if (out.localRan) {
        out.localPulse = local.newPulse(out.localSpot, capturedAt);
        detectors.comparisonLocalPulses += out.localPulse;
    }

    if (experiment.localSelected) {
        out.detector = "local";
        out.spot = out.localSpot;
        out.newPulse = out.localPulse;
        out.reason = local.reason();
        out.largestArea = local.tracker().largestArea();
        out.automaticModel = local.ready();
        // A capture time of 10.0 with a station delay of 0.2 gives a scene time of 9.8.
        out.sceneTimestamp = station ? capturedAt - stationVision.delay : capturedAt;
    } else {
        out.detector = "reference";
        out.spot = out.referenceSpot;
        out.newPulse = out.referencePulse;
        out.reason = tracker.lastReason();
        out.largestArea = tracker.largestArea();
        out.automaticModel = station && stationVision.trusted;
        out.sceneTimestamp = station ? stationVision.referenceTime : capturedAt;
    }
    return out;
}

}  // namespace tarvona
