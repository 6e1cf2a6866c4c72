#pragma once

#include <vector>

#include "app/calibration/core/calibration_pair.h"
#include "app/calibration/core/screen_mapping.h"
#include "engine/core/seeded_random.h"

namespace tarvona::testing {

// A camera looking at the screen slightly from the side and from below: the
// camera-to-screen mapping that the fits should recover.
inline ScreenMapping trueMapping(double radial = 0, double aspect = 16.0 / 9.0) {
    return ScreenMapping{{1.32, 0.06, -0.21, 0.03, 1.27, -0.16, 0.05, 0.04, 1.0}, radial, aspect};
}

// Pairs for camera points on a grid xs by ys (row by row), with the screen points
// the mapping gives them.
inline std::vector<CalibrationPair> pairsOnGrid(const ScreenMapping& truth, std::vector<double> xs,
                                                std::vector<double> ys) {
    std::vector<CalibrationPair> pairs;
    for (double y : ys) {
        for (double x : xs) {
            const NormalisedPoint camera{x, y};
            pairs.push_back({camera, *truth.map(camera, false)});
        }
    }
    return pairs;
}

// The nine readings of the fitting board and the nine of the check board.
inline std::vector<CalibrationPair> fittingPairs(const ScreenMapping& truth) {
    return pairsOnGrid(truth, {0.22, 0.5, 0.78}, {0.2, 0.5, 0.8});
}
inline std::vector<CalibrationPair> checkPairs(const ScreenMapping& truth) {
    return pairsOnGrid(truth, {0.27, 0.47, 0.74}, {0.26, 0.47, 0.75});
}

// Camera readings with a deterministic jitter of at most amplitude in each axis.
inline std::vector<CalibrationPair> jittered(std::vector<CalibrationPair> pairs, double amplitude,
                                             std::uint64_t seed = 7) {
    SeededRandom random(seed);
    for (auto& pair : pairs) {
        pair.camera.x += (random.nextDouble() * 2 - 1) * amplitude;
        pair.camera.y += (random.nextDouble() * 2 - 1) * amplitude;
    }
    return pairs;
}

}  // namespace tarvona::testing
