/*
 * Feeds small painted frames to analyzeLaserFrame and checks which detectors run, what they report
 * and how a station's learned values alter the reference search. The detectors judge a frame
 * against earlier ones, so a test shows plain frames first and the spot afterwards. The fixture
 * keeps detectors, settings and a clock between calls for such sequences, while the table tests
 * make fresh detectors for each row so that no history passes from one case to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "host/detection/core/laser_frame_analysis.h"
#include "tests/host_detection/test_frame.h"

namespace tarvona {
namespace {

using testing::TestFrame;

constexpr int width = 64;
constexpr int height = 48;
// A power of two, so adding it to the clock again and again brings no rounding into the compared
// timestamps.
constexpr double frameTime = 1.0 / 32;

// Maps each camera point to itself, so a spot anywhere in the frame also lies inside the picture.
const NativeScreenMapping identity = *NativeScreenMapping::make(std::vector<double>{1, 0, 0, 0, 1, 0, 0, 0, 1}, 0, 4.0 / 3);

TestFrame plain() { return TestFrame(width, height, 50, 40, 40); }

// The default size gives an area of 25, and red leads green by 190, far above the default
// dominance minimum of 75.
TestFrame withSpot(int x, int y, int size = 5) {
    TestFrame f = plain();
    f.fill(x, y, size, size, 230, 40, 40);
    return f;
}

class LaserFrameAnalysisTest : public ::testing::Test {
protected:
    LaserFrameResult analyze(const TestFrame& frame) { return analyze(frame.frame()); }
    LaserFrameResult analyze(const BgraFrame& frame) {
        // Advanced before the call, so after it `time` is the timestamp of the frame just
        // analysed; tests compare sceneTimestamp with it.
        time += frameTime;
        return analyzeLaserFrame(frame, time, mapping, settings, experiment, detectors);
    }
    // Enough plain frames for the local detector to learn its background.
    void learn() {
        // These frames also pass through the reference tracker when comparison is on, which gives
        // it a background too.
        for (int i = 0; i < LocalLaserDetector::learningFrames; ++i) analyze(plain());
    }

    NativeScreenMapping mapping = identity;
    LaserDetectorSettings settings;
    LaserExperiment experiment;
    LaserDetectors detectors;
    double time = 100;
};

// The first four flags are the input, the last three say which analyses must run.
struct RunCase {
    bool localSelected, compare, preview, station;
    bool local, reference, stationAnalysis;
};

TEST_F(LaserFrameAnalysisTest, ExperimentDecidesWhichDetectorsRun) {
    // The rows follow three rules. The local detector runs when selected, compared or previewed.
    // The reference runs when it is the selected one or when comparing; a preview alone does not
    // start it beside a selected local detector. The station analysis needs an active station and
    // a running reference, so row 1001 leaves it out and row 1101 has it.
    const std::vector<RunCase> cases{
        {true, false, false, false, true, false, false},
        {true, false, true, false, true, false, false},
        {true, true, false, false, true, true, false},
        {true, false, false, true, true, false, false},
        {true, true, false, true, true, true, true},
        {false, false, false, false, false, true, false},
        {false, false, false, true, false, true, true},
        {false, true, false, false, true, true, false},
        {false, false, true, false, true, true, false},
        {false, true, true, true, true, true, true},
    };
    for (const RunCase& c : cases) {
        LaserDetectors fresh;
        fresh.stationVision.active = c.station;
        const LaserExperiment e{c.localSelected, c.compare, c.preview};
        const LaserFrameResult r = analyzeLaserFrame(plain().frame(), 1.0, mapping, settings, e, fresh);
        const std::string name = std::to_string(c.localSelected) + std::to_string(c.compare) +
                                 std::to_string(c.preview) + std::to_string(c.station);
        EXPECT_EQ(r.localRan, c.local) << name;
        EXPECT_EQ(r.referenceRan, c.reference) << name;
        EXPECT_EQ(r.stationRan, c.stationAnalysis) << name;
        EXPECT_EQ(r.detector, c.localSelected ? "local" : "reference") << name;
        // "start" is the tracker's word before its first frame, so it proves that the tracker was
        // not called at all.
        EXPECT_EQ(fresh.spotTracker.lastReason(), c.reference ? "firstFrame" : "start") << name;
        EXPECT_EQ(fresh.localDetector.frames(), c.local ? 1 : 0) << name;
    }
}

TEST(LaserDetectorSettings, ThresholdsAreTruncated) {
    struct Case {
        double fraction;
        int red;
        int dominance;
    };
    // Red is the fraction of 255 and dominance the fraction of 130, both cut towards zero. Values
    // too large for an int stop at its maximum, because converting them directly would be
    // undefined.
    const std::vector<Case> cases{
        {0.72, 183, 93},  // 183.6 and 93.6
        {0.58, 147, 75},  // 147.9 and 75.4
        {1.0, 255, 130},
        {0.0, 0, 0},
        {std::numeric_limits<double>::quiet_NaN(), 183, 75},  // the defaults
        {1e300, std::numeric_limits<int>::max(), std::numeric_limits<int>::max()},
    };
    for (const Case& c : cases) {
        // Both fields get the same number, but each falls back to its own default on NaN: 0.72
        // gives 183 and 0.58 gives 75.
        const LaserDetectorSettings s{.redThreshold = c.fraction, .sensitivity = c.fraction};
        EXPECT_EQ(laserRedMinimum(s), c.red) << c.fraction;
        EXPECT_EQ(laserDominanceMinimum(s), c.dominance) << c.fraction;
    }
}

TEST_F(LaserFrameAnalysisTest, LocalDetectorReportsOnlyWhenReady) {
    // A spot while learning is not a hit.
    for (int i = 0; i < 17; ++i) {
        const LaserFrameResult r = analyze(i == 8 ? withSpot(30, 20) : plain());
        EXPECT_FALSE(r.hit()) << i;
        EXPECT_EQ(r.reason, "Poznawanie tła 18 klatek");
    }
    // After the 17 frames of the loop this is the 18th and last one needed, so the very next frame
    // can report.
    analyze(plain());
    const LaserFrameResult r = analyze(withSpot(30, 20));
    ASSERT_TRUE(r.hit());
    EXPECT_EQ(r.detector, "local");
    EXPECT_TRUE(r.automaticModel);
    // No station is active, so no delay is taken off the frame's time.
    EXPECT_DOUBLE_EQ(r.sceneTimestamp, time);
    EXPECT_EQ(r.reason, "candidate");
    EXPECT_EQ(r.largestArea, 25);
    EXPECT_EQ(detectors.comparisonLocalPulses, 1);
    // The same spot in the next frame continues the pulse.
    const LaserFrameResult next = analyze(withSpot(30, 20));
    // spot tells that something is visible in this frame, hit() that a pulse is to be reported.
    EXPECT_TRUE(next.spot);
    EXPECT_FALSE(next.hit());
}

TEST_F(LaserFrameAnalysisTest, ReferenceReportsEveryFrameWithASpot) {
    experiment.localSelected = false;
    // The first frame only becomes the background; without it the first spot would not be
    // reported.
    analyze(plain());
    int hits = 0;
    for (int k = 0; k < 3; ++k) {
        // The spots start at x = 10, 25 and 40, so they never overlap and red rises at a new place
        // each time. The one that vanishes is 10 pixels away from the new one, too far to look
        // like a moving object.
        const LaserFrameResult r = analyze(withSpot(10 + 15 * k, 20));  // a new place in every frame
        ASSERT_TRUE(r.hit()) << k;
        EXPECT_EQ(r.detector, "reference");
        EXPECT_FALSE(r.automaticModel);
        EXPECT_DOUBLE_EQ(r.sceneTimestamp, time);
        hits += 1;
    }
    EXPECT_EQ(hits, 3);
    EXPECT_EQ(detectors.comparisonReferencePulses, 3);
    EXPECT_EQ(detectors.comparisonLocalPulses, 0);
}

TEST_F(LaserFrameAnalysisTest, ReferenceSearchesInsideTheMappedPicture) {
    experiment.localSelected = false;
    // The picture covers the right half of the camera frame.
    mapping = *NativeScreenMapping::make(std::vector<double>{2, 0, -1, 0, 1, 0, 0, 0, 1}, 0, 4.0 / 3);
    analyze(plain());
    // The mapping turns x into 2x - 1. This spot's centre 12.5 / 64 = 0.195 becomes -0.61, outside
    // the picture; the next one's 47.5 / 64 = 0.742 becomes 0.48, inside.
    EXPECT_FALSE(analyze(withSpot(10, 20)).spot);
    EXPECT_TRUE(analyze(withSpot(45, 20)).spot);
}

TEST_F(LaserFrameAnalysisTest, ReferenceUsesTheBridgeSettings) {
    struct Case {
        const char* name;
        LaserDetectorSettings settings;
        bool found;
    };
    // A 6 x 6 bright, not red spot on a bright grey picture: red rises by 70,
    // red against green by 30.
    const std::vector<Case> cases{
        {"defaults", {}, true},
        {"minArea above the spot", {.minArea = 37}, false},
        {"maxArea below the spot", {.maxArea = 35}, false},
        {"bright rise above 70", {.brightRiseMinimum = 71}, false},
        {"bright chroma rise above 30", {.brightChromaRiseMinimum = 31}, false},
    };
    // Red leads green by only 30 in the spot, under the dominance minimum of 75, so it depends on
    // the rise limits. Each row after the first puts one limit a single step past the spot's
    // value: area 36 against 37 and 35, rise 70 against 71, chroma rise 30 against 31.
    const TestFrame grey(width, height, 160, 160, 160);
    TestFrame spot = grey;
    spot.fill(30, 20, 6, 6, 230, 200, 200);
    for (const Case& c : cases) {
        LaserDetectors fresh;
        const LaserExperiment reference{.localSelected = false};
        analyzeLaserFrame(grey.frame(), 1.0, mapping, c.settings, reference, fresh);
        const auto r = analyzeLaserFrame(spot.frame(), 1.03, mapping, c.settings, reference, fresh);
        EXPECT_EQ(r.spot.has_value(), c.found) << c.name;
    }
}

TEST_F(LaserFrameAnalysisTest, ComparisonCountsBothDetectorsPulses) {
    experiment.compareDetectors = true;
    learn();
    const LaserFrameResult r = analyze(withSpot(30, 20));
    EXPECT_TRUE(r.localPulse);
    EXPECT_TRUE(r.referencePulse);
    EXPECT_TRUE(r.hit());
    EXPECT_EQ(r.detector, "local");
    EXPECT_EQ(detectors.comparisonLocalPulses, 1);
    EXPECT_EQ(detectors.comparisonReferencePulses, 1);
}

TEST_F(LaserFrameAnalysisTest, UnreadableFrameIsRefusedByLocalAndSkippedByReference) {
    experiment.compareDetectors = true;
    learn();
    const TestFrame spot = withSpot(30, 20);
    BgraFrame shortFrame = spot.frame();
    // One byte too few for the last row; the pixels themselves are unchanged.
    shortFrame.byteLength -= 1;
    const std::string referenceBefore(detectors.spotTracker.lastReason());
    const LaserFrameResult r = analyze(shortFrame);
    EXPECT_TRUE(r.localRan);
    EXPECT_FALSE(r.referenceRan);
    EXPECT_FALSE(r.hit());
    EXPECT_EQ(r.reason, "Nieprawidłowa klatka");
    EXPECT_FALSE(r.automaticModel);
    // The same word as before shows that the tracker's state was left alone.
    EXPECT_EQ(detectors.spotTracker.lastReason(), referenceBefore);

    // The next good frame is compared with the last good one.
    const LaserFrameResult next = analyze(spot);
    // Had the short frame become the background, the same spot would show no rise here.
    EXPECT_TRUE(next.referenceSpot);
    EXPECT_TRUE(next.hit());
}

TEST_F(LaserFrameAnalysisTest, StationLearningRecordsNoiseAndGivesNoPulse) {
    // A station in force but still learning: the tracker keeps its fixed
    // limits and sizes, every component it offers raises the noise values,
    // and its pulse gate gives nothing yet.
    experiment.localSelected = false;
    settings.minArea = 30;
    detectors.stationVision.active = true;
    // The last count that still means learning; at 45 the learned limits come into force.
    detectors.stationVision.backgroundFrames = 44;
    // With the reference selected, the result takes referenceTime as its scene time (42); with the
    // local detector selected it takes the frame's time less this delay.
    detectors.stationVision.delay = 0.25;
    detectors.stationVision.referenceTime = 42;
    // A red 5 x 5 spot, a red 3 x 3 one and a 2 x 2 patch that brightens
    // from green to near white (neutral: red at most 4 above green).
    TestFrame before = plain();
    before.fill(5, 5, 2, 2, 40, 80, 40);
    analyze(before);
    TestFrame frame = plain();
    // The noise values keep the largest seen: area 25 from the 5 x 5 spot, not lowered by the 3 x
    // 3 one, dominance 230 - 40 = 190, and neutral area 4 from the patch, whose red leads by 200 -
    // 198 = 2.
    frame.fill(30, 20, 5, 5, 230, 40, 40).fill(5, 5, 2, 2, 200, 198, 60).fill(50, 30, 3, 3, 230, 40, 40);
    const LaserFrameResult r = analyze(frame);
    EXPECT_TRUE(r.stationRan);
    EXPECT_EQ(detectors.stationVision.reason, "Brak aktualnego profilu stanowiska");
    EXPECT_EQ(detectors.stationVision.noiseArea, 25);
    EXPECT_EQ(detectors.stationVision.noiseDominance, 190);
    EXPECT_EQ(detectors.stationVision.neutralNoiseArea, 4);
    ASSERT_TRUE(r.referenceSpot);  // the bridge's minArea 30 does not apply
    EXPECT_EQ(r.referenceSpot->area, 25);
    EXPECT_FALSE(r.newPulse);
    EXPECT_FALSE(r.automaticModel);
    EXPECT_DOUBLE_EQ(r.sceneTimestamp, 42);

    experiment.localSelected = true;
    const LaserFrameResult local = analyze(plain());
    EXPECT_DOUBLE_EQ(local.sceneTimestamp, time - 0.25);
}

TEST_F(LaserFrameAnalysisTest, StationNoiseLimitsAfterLearning) {
    struct Case {
        int backgroundFrames;
        int neutralNoiseArea, noiseArea, noiseDominance;
        bool neutral;  // the component's picture: grey, or red leading by 50
        const char* reason;
    };
    // A 3 x 5 component (area 15) on the station's evidence map. From 45 frames
    // on: neutral limit ceil(1.5 x neutralNoiseArea) + 1 within 12..120, signal
    // limit ceil(1.5 x noiseArea) + 1 within 4..120, strong dominance
    // noiseDominance + 12 within 16..200.
    const std::vector<Case> cases{
        {44, 100, 100, 100, true, "candidate"},  // still learning: fixed limits
        {45, 0, 0, 0, true, "candidate"},
        {45, 9, 0, 0, true, "candidate"},
        {45, 10, 0, 0, true, "neutralModelNoise"},
        {45, 100, 0, 0, true, "neutralModelNoise"},
        {45, 0, 10, 40, false, "learnedBackgroundNoise"},
        {45, 0, 10, 38, false, "candidate"},
        {45, 0, 9, 40, false, "candidate"},
        {45, 0, 10, 0, false, "candidate"},
        {45, 0, 10, 300, false, "learnedBackgroundNoise"},
    };
    // Neutral noise 9 gives ceil(13.5) + 1 = 15, which area 15 meets; 10 gives 16 and rejects it.
    // For the red component, noise area 10 also gives 16, so only strong dominance can save it: 38
    // + 12 = 50 is met by its lead of 50, while 40 + 12 = 52 is not. Noise dominance 0 is raised
    // to 16 and 300 is lowered to 200.
    for (const Case& c : cases) {
        LaserDetectors fresh;
        StationVision& station = fresh.stationVision;
        station.active = true;
        station.backgroundFrames = c.backgroundFrames;
        station.neutralNoiseArea = c.neutralNoiseArea;
        station.noiseArea = c.noiseArea;
        station.noiseDominance = c.noiseDominance;
        // The map needs one value for each pixel of the frame; the tracker ignores a map of
        // another length.
        station.evidence.assign(width * height, 0);
        for (int y = 10; y < 15; ++y) {
            for (int x = 20; x < 23; ++x) station.evidence[static_cast<std::size_t>(y * width + x)] = 90;
        }
        TestFrame picture(width, height, 100, 100, 100);
        if (!c.neutral) picture.fill(20, 10, 3, 5, 150, 100, 100);
        const LaserExperiment reference{.localSelected = false};
        // The first call only starts the tracker. The second shows the same picture, so the
        // component comes from the map and not from a change of colour.
        analyzeLaserFrame(picture.frame(), 1.0, mapping, settings, reference, fresh);
        const auto r = analyzeLaserFrame(picture.frame(), 1.03, mapping, settings, reference, fresh);
        EXPECT_EQ(r.reason, c.reason) << c.backgroundFrames << " " << c.neutralNoiseArea << " " << c.noiseArea << " "
                                      << c.noiseDominance << " " << c.neutral;
    }
}

}  // namespace
}  // namespace tarvona
