#pragma once

#include <optional>
#include <string>

#include "engine/core/json.h"
#include "host/detection/core/laser_frame_analysis.h"

namespace tarvona {

// The detector of a live run as a diagnostics recording keeps it in its
// "stationContext", so that a replay runs the detectors as the live run did:
// "selectedDetector" ("local" or "reference"), "thresholds" (the settings as
// the detectors use them: "redThreshold" and "sensitivity" as fractions,
// "brightRiseMinimum", "brightChromaRiseMinimum", "minArea", "maxArea" as
// integers), "filterStrength" (0..1), "contextVersion" and "chroma" ("halved"
// when the camera sent MJPEG frames; absent in older recordings, which means
// "full"). Recordings made before these fields existed have no "contextVersion".
constexpr int recordedContextVersion = 2;

struct RecordedDetector {
    bool localSelected = true;
    LaserDetectorSettings settings;
    float filterStrength = 0.5f;
    ChromaResolution chroma = ChromaResolution::full;  // of the frames the live run analysed
    // False for an older recording: only the selected detector was kept, the
    // settings and the filter strength are the defaults.
    bool settingsRecorded = false;
};

// "halved" or "full".
const char* recordedChromaName(ChromaResolution chroma);

// The "thresholds" object of a recording.
Json recordedThresholds(const LaserDetectorSettings& settings);

// The detector of a recording's "stationContext" object. Nothing, with the
// reason in error, for a context of another version or with a field missing
// or of the wrong type.
std::optional<RecordedDetector> recordedDetector(const Json& context, std::string& error);

}  // namespace tarvona
