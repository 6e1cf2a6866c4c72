#pragma once

#include <map>
#include <optional>
#include <vector>

#include "host/detection/core/native_screen_mapping.h"

namespace tarvona::host {

// The recent readings of every marker of a board (centres as points of the
// camera picture), kept until each marker has been read steadily. Times are
// seconds on one monotonic clock.
class CalibrationReadings {
public:
    struct Reading {
        NormalisedPoint point;
        double time = 0;
    };

    static constexpr std::size_t maxReadings = 8;
    static constexpr double keepSeconds = 2.0;
    static constexpr double jumpDistance = 0.004;
    static constexpr std::size_t steadyReadings = 4;
    static constexpr double freshSeconds = 0.6;

    // Adds the markers read in one scan (id to centre). A marker farther than
    // jumpDistance from its oldest kept reading discards the readings of every
    // marker first. Gives the median centre of every id 0..count-1 once no
    // marker is missing, else nothing.
    std::optional<std::vector<NormalisedPoint>> add(const std::map<int, NormalisedPoint>& detections, int count,
                                                double now);

    // The ascending ids 0..count-1 that are not steady at now: fewer than
    // steadyReadings kept readings, or the newest older than freshSeconds.
    std::vector<int> missing(int count, double now) const;

    const std::map<int, std::vector<Reading>>& samples() const { return _samples; }
    void clear() { _samples.clear(); }

private:
    std::map<int, std::vector<Reading>> _samples;
};

}  // namespace tarvona::host
