/*
 * Renders synthetic scenes into frames, replays them through the frame analysis and compares the
 * hits with the pulses the scene was built from. The main recording is rendered once for the suite
 * and only read afterwards, while each replay has detectors of its own. Both detectors are
 * therefore judged on the same pixels, and the order of the tests does not matter.
 */
#include <gtest/gtest.h>

#include "host/detection/core/laser_frame_analysis.h"
#include "host/detection/core/synthetic_laser_scene.h"
#include "tests/host_detection/pulse_recording.h"

namespace tarvona {
namespace {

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
    // New for each replay, so learning starts at frame 0 and nothing carries over from another
    // detector's run.
    LaserDetectors detectors;
    std::vector<Report> reports;
    for (std::size_t i = 0; i < recording.size(); ++i) {
        const LaserFrameResult r =
            analyzeLaserFrame(scene.frame(recording[i]), static_cast<double>(i) / 30, mapping, {}, experiment, detectors);
        // Frames without a hit leave no entry, so an empty list means that nothing was reported.
        if (const auto hit = r.hit()) reports.push_back({static_cast<int>(i), *hit});
    }
    return reports;
}

void expectEachPulseOnce(const SyntheticLaserScene& scene, const std::vector<Report>& reports) {
    const auto& s = scene.settings();
    // Stops here on a missed, doubled or false report; the loop below pairs reports and pulses by
    // index and relies on equal counts. It also needs the pulses listed in order of time.
    ASSERT_EQ(reports.size(), s.pulses.size());
    for (std::size_t k = 0; k < reports.size(); ++k) {
        const SyntheticLaserPulse& pulse = s.pulses[k];
        // The hit must come in the pulse's very first frame, with no frame of delay.
        EXPECT_EQ(reports[k].frame, pulse.firstFrame) << k;
        // Positions are fractions of the frame; scaling both sides makes the tolerance one pixel
        // on each axis.
        EXPECT_NEAR(reports[k].spot.x * s.width, pulse.x * s.width, 1.0) << k;
        EXPECT_NEAR(reports[k].spot.y * s.height, pulse.y * s.height, 1.0) << k;
        EXPECT_GT(reports[k].spot.r, reports[k].spot.g + 18) << k;
    }
}

class LaserRecording : public ::testing::Test {
protected:
    // Rendered once for all tests of the suite.
    static void SetUpTestSuite() { recording = new Recording(render(scene, testing::pulseRecordingFrames(20))); }
    static void TearDownTestSuite() { delete recording; }

    // Built with the same argument as the frame count in SetUpTestSuite; change both together.
    static inline const SyntheticLaserScene scene{testing::pulseRecording(20)};
    // Owned by the suite: filled before its first test and deleted after its last.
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
    SyntheticLaserSceneSettings settings = testing::pulseRecording(5);
    // Only the height changes; times and horizontal positions stay as they were.
    for (SyntheticLaserPulse& pulse : settings.pulses) pulse.y = 0.95;  // on the wall below the picture
    const SyntheticLaserScene scene(settings);
    const Recording recording = render(scene, testing::pulseRecordingFrames(5));
    EXPECT_TRUE(replay(scene, recording, LaserExperiment{}).empty());
    EXPECT_TRUE(replay(scene, recording, LaserExperiment{.localSelected = false}).empty());
}

}  // namespace
}  // namespace tarvona
