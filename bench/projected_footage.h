#pragma once

// Synthetic camera footage for the benchmarks of the host's frame road: a
// projected picture with noise, brightness and white-balance drift, a red disc
// drifting across, and a three-frame laser pulse every half second at 30 frames
// per second.

#include "host/detection/core/synthetic_laser_scene.h"

namespace tarvona::bench {

inline SyntheticLaserSceneSettings projectedFootage(int width, int height, int cycleFrames) {
    SyntheticLaserSceneSettings s;
    s.width = width;
    s.height = height;
    s.noise = 3;
    s.brightnessDrift = 0.03;
    s.whiteBalanceDrift = 0.02;
    s.driftPeriodFrames = cycleFrames;
    s.content = {{.x = 0.3, .y = 0.4, .stepX = 0.002, .stepY = 0.001, .radius = 96, .softness = 100,
                  .red = 210, .green = 45, .blue = 40}};
    for (int first = 6; first < cycleFrames; first += 15) {
        s.pulses.push_back({.firstFrame = first, .frames = 3, .x = 0.25 + first / 120.0, .y = 0.6, .radius = 4});
    }
    return s;
}

}  // namespace tarvona::bench
