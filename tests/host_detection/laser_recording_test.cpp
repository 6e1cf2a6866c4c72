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

struct Report {
    int frame;
    LaserSpot spot;
};

using Recording = std::vector<std::vector<std::uint8_t>>;

Recording render(const SyntheticLaserScene& scene, int frames) {
    Recording recording(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) scene.render(i, recording[static_cast<std::size_t>(i)]);
    return recording;
}

// Feeds the recording through the frame analysis at 30 frames per second and
// collects the reported hits.
std::vector<Report> replay(const SyntheticLaserScene& scene, const Recording& recording,
                           const LaserExperiment& experiment) {
    const NativeScreenMapping mapping = scene.mapping();
    LaserDetectors detectors;
    std::vector<Report> reports;
    for (std::size_t i = 0; i < recording.size(); ++i) {
        const LaserFrameResult r =
            analyzeLaserFrame(scene.frame(recording[i]), static_cast<double>(i) / 30, mapping, {}, experiment, detectors);
        if (const auto hit = r.hit()) reports.push_back({static_cast<int>(i), *hit});
    }
    return reports;
}

void expectEachPulseOnce(const SyntheticLaserScene& scene, const std::vector<Report>& reports) {
    const auto& s = scene.settings();
    ASSERT_EQ(reports.size(), s.pulses.size());
    for (std::size_t k = 0; k < reports.size(); ++k) {
        const SyntheticLaserPulse& pulse = s.pulses[k];
        EXPECT_EQ(reports[k].frame, pulse.firstFrame) << k;
        EXPECT_NEAR(reports[k].spot.x * s.width, pulse.x * s.width, 1.0) << k;
        EXPECT_NEAR(reports[k].spot.y * s.height, pulse.y * s.height, 1.0) << k;
        EXPECT_GT(reports[k].spot.r, reports[k].spot.g + 18) << k;
    }
}

class LaserRecording : public ::testing::Test {
protected:
    // Rendered once for all tests of the suite.
    static void SetUpTestSuite() { recording = new Recording(render(scene, 30 + 12 * 20 + 10)); }
    static void TearDownTestSuite() { delete recording; }

    static inline const SyntheticLaserScene scene{recordingWithTwentyPulses()};
    static inline Recording* recording = nullptr;
};

TEST_F(LaserRecording, LocalDetectorReportsEachPulseOnce) {
    expectEachPulseOnce(scene, replay(scene, *recording, LaserExperiment{}));
}

TEST_F(LaserRecording, ReferenceDetectorReportsEachPulseOnce) {
    // The pulses hold still, so red rises only in their first frame.
    expectEachPulseOnce(scene, replay(scene, *recording, LaserExperiment{.localSelected = false}));
}

TEST(LaserRecordingOutside, PulsesOutsideTheProjectionAreaAreNotReported) {
    SyntheticLaserSceneSettings settings = recordingWithTwentyPulses();
    settings.pulses.resize(5);
    for (SyntheticLaserPulse& pulse : settings.pulses) pulse.y = 0.95;  // on the wall below the picture
    const SyntheticLaserScene scene(settings);
    const Recording recording = render(scene, 30 + 12 * 5);
    EXPECT_TRUE(replay(scene, recording, LaserExperiment{}).empty());
    EXPECT_TRUE(replay(scene, recording, LaserExperiment{.localSelected = false}).empty());
}

}  // namespace
}  // namespace tarvona
