#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "host/detection/core/bgra_frame.h"
#include "host/detection/core/laser_pulse_gate.h"
#include "host/detection/core/laser_spot.h"

namespace tarvona {

// Station scene analysis as the frame analysis sees it. Station tuning, which
// would learn a profile and a colour table, is not built yet, so the station
// has no profile: it is never active, analyze only reports that, and newPulse
// passes every spot on. The fields are those the frame analysis reads and, for
// the noise limits, writes.
//
// Detector queue only; no locks.
class StationVision {
public:
    static constexpr std::string_view noProfile = "Brak aktualnego profilu stanowiska";

    // One frame at its capture time: without a profile for its size nothing is
    // analysed and the evidence map stays as it was.
    void analyze(const BgraFrame& frame, double time);

    // The pulse gate: whether this frame's spot starts a new pulse. Not active:
    // whether a spot is present. Active: nothing while the background is learned
    // (below 45 frames); then consecutive spots count once, a new pulse needs more
    // than 0.12 s since the last spot or a pulse that ended (0.05 s without one).
    bool newPulse(const std::optional<LaserSpot>& spot, double time);

    bool active = false;   // a station profile is in force
    bool trusted = false;  // the last frame matched a scene reference
    std::string_view reason = noProfile;
    std::vector<std::uint8_t> evidence;  // one byte per pixel of the last trusted frame
    int backgroundFrames = 0;            // frames learned into the background model
    int neutralNoiseArea = 0;            // noise limits learned while backgroundFrames <= 44
    int noiseArea = 0;
    int noiseDominance = 0;
    double delay = 0;          // seconds from the shown picture to the camera
    double referenceTime = 0;  // time of the scene reference of the last trusted frame
    LaserPulseGate pulse;  // forgotten on a detector experiment or camera control change
};

}  // namespace tarvona
