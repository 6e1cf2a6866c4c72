#pragma once

#include "host/detection/core/synthetic_laser_scene.h"

namespace tarvona::testing {

// A recording of `pulses` laser pulses of 3 frames, one every 12 frames from
// frame 30, along the lower part of the picture, over noise, brightness and
// white-balance drift and slow, soft-edged red and white content moving
// across the upper part.
inline SyntheticLaserSceneSettings pulseRecording(int pulses) {
    SyntheticLaserSceneSettings s;
    s.width = 160;
    s.height = 120;
    s.seed = 7;
    s.noise = 3;
    s.brightnessDrift = 0.08;
    s.whiteBalanceDrift = 0.05;
    s.driftPeriodFrames = 240;
    s.content = {
        {.x = 0.25, .y = 0.3, .stepX = 0.0015, .stepY = 0.0008, .radius = 12, .softness = 14,
         .red = 210, .green = 45, .blue = 40},
        {.x = 0.7, .y = 0.65, .stepX = -0.001, .stepY = -0.0005, .radius = 10, .softness = 12,
         .red = 235, .green = 230, .blue = 220},
    };
    for (int k = 0; k < pulses; ++k) {
        s.pulses.push_back({.firstFrame = 30 + 12 * k, .frames = 3, .x = 0.15 + 0.035 * k, .y = k % 2 ? 0.78 : 0.86,
                            .radius = 3});
    }
    return s;
}

// The frames of a recording with its pulses and 10 frames after the last.
inline int pulseRecordingFrames(int pulses) { return 30 + 12 * pulses + 10; }

}  // namespace tarvona::testing
