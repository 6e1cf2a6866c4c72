#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "host/detection/core/bgra_frame.h"
#include "host/detection/core/laser_spot.h"
#include "host/detection/core/laser_spot_tracker.h"
#include "host/detection/core/local_laser_detector.h"
#include "host/detection/core/native_screen_mapping.h"
#include "host/detection/core/station_vision.h"

namespace tarvona {

// The detector settings of "configureLaserDetector"; the defaults are the
// bridge's own.
struct LaserDetectorSettings {
    double redThreshold = 0.72;  // fraction of 255
    double sensitivity = 0.58;   // fraction of 130
    int brightRiseMinimum = 14;
    int brightChromaRiseMinimum = 8;
    int minArea = 4;
    int maxArea = 4200;
};

// Which detector reports hits and which run beside it ("setLaserExperiment").
struct LaserExperiment {
    bool localSelected = true;
    bool compareDetectors = false;
    bool signalPreview = false;
};

// The detector objects and pulse counters that live on the detector queue.
struct LaserDetectors {
    LaserSpotTracker spotTracker;  // the reference detector
    LocalLaserDetector localDetector;
    StationVision stationVision;
    std::int64_t comparisonReferencePulses = 0;  // new reference pulses since the last experiment change
    std::int64_t comparisonLocalPulses = 0;
};

// What one frame gave.
struct LaserFrameResult {
    bool referenceRan = false;
    bool localRan = false;
    bool stationRan = false;
    std::optional<LaserSpot> referenceSpot;
    std::optional<LaserSpot> localSpot;
    bool referencePulse = false;  // the reference spot starts a new pulse
    bool localPulse = false;

    // The selected detector's values.
    std::string_view detector;  // "local" or "reference"
    std::optional<LaserSpot> spot;
    bool newPulse = false;
    std::string_view reason;
    int largestArea = 0;
    bool automaticModel = false;  // the "laserHit" value of that name
    double sceneTimestamp = 0;    // the "laserHit" value of that name

    // The spot to report as a hit: the selected detector's spot when it starts a pulse.
    std::optional<LaserSpot> hit() const { return newPulse ? spot : std::nullopt; }
};

// The tracker search of the reference detector under these settings: red and
// dominance minimums from the threshold fractions, truncated toward zero.
int laserRedMinimum(const LaserDetectorSettings& settings);
int laserDominanceMinimum(const LaserDetectorSettings& settings);

// Runs the detectors that the experiment selects on one frame captured at
// capturedAt (seconds), inside the projection area of mapping, then the pulse
// rules. The host's frame intake and the replay tool both call this.
// Detector queue only. A frame that is not readable (BgraFrame::isReadable) is
// refused by the local detector with its reason and skipped by the reference
// tracker and the station, which then count as not run.
LaserFrameResult analyzeLaserFrame(const BgraFrame& frame, double capturedAt, const NativeScreenMapping& mapping,
                                   const LaserDetectorSettings& settings, const LaserExperiment& experiment,
                                   LaserDetectors& detectors);

}  // namespace tarvona
