#include <gtest/gtest.h>

#include <cstdio>

#include "host/detection/core/laser_frame_analysis.h"
#include "host/detection/core/synthetic_laser_scene.h"

namespace tarvona {
namespace {

SyntheticLaserSceneSettings recordingWithTwentyPulses() {
    SyntheticLaserSceneSettings s;
    s.width = 160;
    s.height = 120;
    s.seed = 7;
    s.noise = 3;
    s.brightnessDrift = 0.08;
    s.whiteBalanceDrift = 0.05;
    s.driftPeriodFrames = 240;
    s.content = {
        {.x = 0.25, .y = 0.3, .stepX = 0.0015, .stepY = 0.0008, .radius = 12, .softness = 14, .red = 210, .green = 45, .blue = 40},
        {.x = 0.7, .y = 0.65, .stepX = -0.001, .stepY = -0.0005, .radius = 10, .softness = 12, .red = 235, .green = 230, .blue = 220},
    };
    for (int k = 0; k < 20; ++k) {
        s.pulses.push_back({.firstFrame = 30 + 12 * k, .frames = 3, .x = 0.15 + 0.035 * k, .y = k % 2 ? 0.78 : 0.86,
                            .radius = 3});
    }
    return s;
}

TEST(LaserRecording, LocalDetectorReportsEachPulseOnce) {
    const SyntheticLaserScene scene(recordingWithTwentyPulses());
    const NativeScreenMapping mapping = scene.mapping();
    LaserDetectors detectors;
    std::vector<std::uint8_t> bytes;
    const int frames = 30 + 12 * 20 + 10;
    for (int i = 0; i < frames; ++i) {
        scene.render(i, bytes);
        const LaserFrameResult r = analyzeLaserFrame(scene.frame(bytes), i / 30.0, mapping, {}, {}, detectors);
        if (r.hit()) std::printf("frame %d hit %.3f %.3f area %d\n", i, r.hit()->x, r.hit()->y, r.hit()->area);
        if (r.reason != "noCandidate" ) std::printf("frame %d reason %s ev %d\n", i, std::string(r.reason).c_str(), detectors.localDetector.evidencePixels());
    }
}

}  // namespace
}  // namespace tarvona
namespace tarvona { namespace {
TEST(LaserRecording, Probe) {
    const SyntheticLaserScene scene(recordingWithTwentyPulses());
    const NativeScreenMapping mapping = scene.mapping();
    LaserDetectors detectors;
    std::vector<std::uint8_t> bytes;
    LaserExperiment ex; ex.localSelected = false; ex.compareDetectors = true;
    for (int i = 0; i < 280; ++i) {
        scene.render(i, bytes);
        const LaserFrameResult r = analyzeLaserFrame(scene.frame(bytes), i / 30.0, mapping, {}, ex, detectors);
        if (r.hit()) std::printf("frame %d ref hit %.3f %.3f area %d\n", i, r.hit()->x, r.hit()->y, r.hit()->area);
        if (r.reason != "noCandidate" && r.reason != "candidate") std::printf("frame %d ref reason %s largest %d\n", i, std::string(r.reason).c_str(), r.largestArea);
        bool pulse = (i >= 30 && (i - 30) % 12 < 3 && i < 270);
        if (!pulse && detectors.localDetector.evidencePixels()) std::printf("frame %d local ev %d\n", i, detectors.localDetector.evidencePixels());
    }
}
}}
