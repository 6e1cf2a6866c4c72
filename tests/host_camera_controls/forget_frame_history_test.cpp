/*
 * Brings the detectors to a learned state with a pulse under way, clears their frame history and
 * checks that learning and pulse both begin anew.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/camera_controls/core/forget_frame_history.h"
#include "tests/host_detection/test_frame.h"

namespace tarvona::host {
namespace {

TEST(ForgetFrameHistory, LocalDetectorRelearnsAndStationPulseGateStartsOver) {
    LaserDetectors detectors;
    const std::vector<double> identity{1, 0, 0, 0, 1, 0, 0, 0, 1};
    const auto mapping = *NativeScreenMapping::make(identity, 0, 4.0 / 3);
    const tarvona::testing::TestFrame plain(64, 48, 60, 50, 50);
    double time = 0;
    for (int i = 0; i < LocalLaserDetector::learningFrames; ++i) {
        // The step 1/32 is exact in binary, so the times add up without rounding.
        detectors.localDetector.analyze(plain.frame(), mapping, time += 1.0 / 32);
    }
    ASSERT_TRUE(detectors.localDetector.ready());
    // Opens a pulse first; otherwise the last two checks would hold even if nothing were
    // forgotten.
    ASSERT_TRUE(detectors.stationVision.pulse.observe(true, 1.0));

    forgetFrameHistory(detectors);

    EXPECT_FALSE(detectors.localDetector.ready());
    EXPECT_EQ(detectors.localDetector.frames(), 0);
    EXPECT_FALSE(detectors.stationVision.pulse.active());
    // The same spot 0.03 s later is a new pulse, not the held one.
    EXPECT_TRUE(detectors.stationVision.pulse.observe(true, 1.03));
}

}  // namespace
}  // namespace tarvona::host
