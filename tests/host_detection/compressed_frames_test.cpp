// Both detectors on short generated footage sent through a webcam's MJPEG road
// (JPEG of a quality with 4:2:0 chroma, decoded as the host does): small
// Gaussian spots on the lit picture, each found once near its centre, and no
// report that matches no spot.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/detection/core/laser_frame_analysis.h"
#include "host/detection/core/synthetic_laser_scene.h"

namespace tarvona {
namespace {

constexpr int width = 320;
constexpr int height = 240;
constexpr int pulses = 10;

// Spots of σ 1.4 to 2.0 px, red 235 to 255 whitened by a glow of 20 to 40, one
// every 12 frames after 30 frames of learning, over noise and drift.
SyntheticLaserSceneSettings smallSpots(int jpegQuality) {
    SyntheticLaserSceneSettings s;
    s.width = width;
    s.height = height;
    s.seed = 5;
    s.noise = 3;
    s.brightnessDrift = 0.04;
    s.whiteBalanceDrift = 0.03;
    s.driftPeriodFrames = 150;
    s.jpegQuality = jpegQuality;
    for (int k = 0; k < pulses; ++k) {
        s.pulses.push_back({.firstFrame = 30 + 12 * k, .frames = 3, .x = 0.18 + 0.065 * k,
                            .y = k % 2 ? 0.35 : 0.62, .sigma = 1.4 + 0.6 * (k % 4) / 3.0,
                            .peakRed = 235 + 10 * (k % 3), .glow = 20 + 10 * (k % 3)});
    }
    return s;
}

struct Outcome {
    int found = 0;
    int falseShots = 0;
    double worstCentrePixels = 0;
};

Outcome detect(const std::vector<std::vector<std::uint8_t>>& frames, const SyntheticLaserScene& scene, bool local) {
    LaserDetectors detectors;
    std::vector<bool> found(scene.settings().pulses.size(), false);
    Outcome outcome;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const int index = static_cast<int>(i);
        const LaserFrameResult result = analyzeLaserFrame(scene.frame(frames[i]), index / 30.0, scene.mapping(), {},
                                                          LaserExperiment{.localSelected = local}, detectors);
        const auto hit = result.hit();
        if (!hit) continue;
        bool matched = false;
        for (std::size_t k = 0; k < found.size() && !matched; ++k) {
            const SyntheticLaserPulse& pulse = scene.settings().pulses[k];
            const double distance = std::hypot((hit->x - pulse.x) * width, (hit->y - pulse.y) * height);
            if (found[k] || index < pulse.firstFrame || index > pulse.firstFrame + pulse.frames || distance > 4) continue;
            found[k] = matched = true;
            ++outcome.found;
            outcome.worstCentrePixels = std::max(outcome.worstCentrePixels, distance);
        }
        outcome.falseShots += !matched;
    }
    return outcome;
}

TEST(CompressedFrames, BothDetectorsFindEverySmallSpotOnceAtEachQuality) {
    struct Case {
        int quality;  // 0: uncompressed
        double referenceCentre;
    };
    // The local detector weights a compressed spot's centre by its brightness,
    // which the camera keeps at full resolution, and holds 0.5 px at every
    // quality; the reference weights it by redness, which at 85 and below lies
    // in the camera's coarse 2 x 2 colour blocks.
    const Case cases[] = {{0, 0.5}, {95, 0.5}, {85, 0.6}, {75, 0.6}};
    for (const Case& c : cases) {
        const SyntheticLaserScene scene(smallSpots(c.quality));
        std::vector<std::vector<std::uint8_t>> frames(30 + 12 * pulses + 10);
        for (std::size_t i = 0; i < frames.size(); ++i) scene.render(static_cast<int>(i), frames[i]);
        for (const bool local : {true, false}) {
            SCOPED_TRACE(testing::Message() << "quality " << c.quality << (local ? ", local" : ", reference"));
            const Outcome outcome = detect(frames, scene, local);
            EXPECT_EQ(outcome.found, pulses);
            EXPECT_EQ(outcome.falseShots, 0);
            EXPECT_LE(outcome.worstCentrePixels, local ? 0.5 : c.referenceCentre);
        }
    }
}

TEST(CompressedFrames, OnlyACompressedFrameCarriesHalvedChroma) {
    std::vector<std::uint8_t> pixels;
    const SyntheticLaserScene clean(smallSpots(0));
    clean.render(0, pixels);
    EXPECT_EQ(clean.frame(pixels).chroma, ChromaResolution::full);
    const SyntheticLaserScene compressed(smallSpots(75));
    compressed.render(0, pixels);
    EXPECT_EQ(compressed.frame(pixels).chroma, ChromaResolution::halved);
    EXPECT_EQ(pixels.size(), std::size_t{width} * height * 4);
}

}  // namespace
}  // namespace tarvona
