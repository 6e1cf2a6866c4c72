#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "host/detection/core/local_laser_detector.h"
#include "tests/host_detection/test_frame.h"

namespace tarvona {
namespace {

using testing::TestFrame;

constexpr int width = 64;
constexpr int height = 48;
constexpr double frameTime = 1.0 / 32;  // exact in binary, so gaps add up exactly

NativeScreenMapping mappingWith(const std::vector<double>& h, double radial = 0, double aspect = 4.0 / 3) {
    return *NativeScreenMapping::make(h, radial, aspect);
}

const std::vector<double> identity{1, 0, 0, 0, 1, 0, 0, 0, 1};

TestFrame plain() { return TestFrame(width, height, 60, 50, 50); }

TestFrame withSpot(int x, int y, int size, int red = 230, int green = 60, int blue = 60) {
    TestFrame f = plain();
    f.fill(x, y, size, size, red, green, blue);
    return f;
}

// A detector that has learned the plain picture over 18 frames, times 0 .. 17/30 s.
class LocalLaserDetectorTest : public ::testing::Test {
protected:
    void learn(const TestFrame& picture = plain(), int count = LocalLaserDetector::learningFrames) {
        for (int i = 0; i < count; ++i) detector.analyze(picture.frame(), mapping, next());
    }
    double next() {
        time += frameTime;
        return time;
    }

    NativeScreenMapping mapping = mappingWith(identity);
    LocalLaserDetector detector;
    double time = 0;
};

TEST_F(LocalLaserDetectorTest, LearnsEighteenFramesBeforeLooking) {
    EXPECT_EQ(detector.reason(), "Oczekiwanie na obraz");
    learn(plain(), 16);
    EXPECT_FALSE(detector.ready());
    EXPECT_EQ(detector.reason(), "Poznawanie tła 18 klatek");

    // The 17th frame: a spot is not looked for yet.
    LocalLaserDetector twin = detector;
    const double t = next();
    EXPECT_FALSE(twin.analyze(withSpot(30, 20, 5).frame(), mapping, t));
    EXPECT_FALSE(twin.ready());
    EXPECT_EQ(twin.evidencePixels(), 0);

    // The 18th frame can give one.
    detector.analyze(plain().frame(), mapping, t);
    const auto spot = detector.analyze(withSpot(30, 20, 5).frame(), mapping, next());
    EXPECT_TRUE(detector.ready());
    ASSERT_TRUE(spot);
    EXPECT_EQ(spot->area, 25);
    EXPECT_DOUBLE_EQ(spot->x, 32.5 / width);
    EXPECT_DOUBLE_EQ(spot->y, 22.5 / height);
    EXPECT_EQ(detector.reason(), "candidate");
    EXPECT_EQ(detector.evidencePixels(), 25);
    EXPECT_EQ(detector.lastCandidate(), spot);
    EXPECT_DOUBLE_EQ(detector.candidateTime(), time);
}

struct RelearnCase {
    const char* name;
    double gap;         // seconds after the last analysed frame
    bool changeRadial;  // the next mapping differs in radial only
    int framesAfter;
};

TEST_F(LocalLaserDetectorTest, RelearnsOnTimeOrMappingBreaks) {
    const std::vector<RelearnCase> cases{
        {"next frame", frameTime, false, 19},
        {"gap of exactly 0.5 s", 0.5, false, 19},
        {"gap above 0.5 s", 0.5001, false, 1},
        {"same time", 0, false, 1},
        {"earlier time", -frameTime, false, 1},
        {"radial changed", frameTime, true, 1},
    };
    for (const RelearnCase& c : cases) {
        LocalLaserDetector fresh;
        double t = 0;
        for (int i = 0; i < 18; ++i) fresh.analyze(plain().frame(), mapping, t += frameTime);
        const NativeScreenMapping nextMapping = c.changeRadial ? mappingWith(identity, 0.01) : mapping;
        fresh.analyze(plain().frame(), nextMapping, t + c.gap);
        EXPECT_EQ(fresh.frames(), c.framesAfter) << c.name;
        EXPECT_EQ(fresh.ready(), c.framesAfter >= 18) << c.name;
    }
}

TEST_F(LocalLaserDetectorTest, RefusesFramesItCannotRead) {
    learn();
    ASSERT_TRUE(detector.ready());
    const TestFrame good = plain();
    const BgraFrame base = good.frame();
    const std::vector<std::uint8_t> tiny(16, 0);
    struct Case {
        const char* name;
        BgraFrame frame;
        double time;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const std::vector<Case> cases{
        {"width 0", BgraFrame{base.pixels, base.byteLength, 0, height, base.stride}, time + frameTime},
        {"height 0", BgraFrame{base.pixels, base.byteLength, width, 0, base.stride}, time + frameTime},
        {"stride 4 x width - 1", BgraFrame{base.pixels, base.byteLength, width, height, 4 * width - 1}, time + frameTime},
        {"NaN time", base, nan},
        {"infinite time", base, infinity},
        // Never read: the size check comes first.
        {"3001 x 3000 pixels", BgraFrame{tiny.data(), std::size_t{3001} * 3000 * 4, 3001, 3000, 3001 * 4}, time + frameTime},
        {"buffer one byte short", BgraFrame{base.pixels, base.byteLength - 1, width, height, base.stride}, time + frameTime},
        {"no pixels", BgraFrame{nullptr, base.byteLength, width, height, base.stride}, time + frameTime},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(detector.analyze(c.frame, mapping, c.time)) << c.name;
        EXPECT_EQ(detector.reason(), "Nieprawidłowa klatka") << c.name;
        EXPECT_FALSE(detector.ready()) << c.name;
        EXPECT_EQ(detector.frames(), 18) << c.name;
    }
    // The learned model stays: the next good frame counts on and can find a spot.
    const auto spot = detector.analyze(withSpot(30, 20, 5).frame(), mapping, next());
    EXPECT_EQ(detector.frames(), 19);
    EXPECT_TRUE(detector.ready());
    EXPECT_TRUE(spot);
}

TEST_F(LocalLaserDetectorTest, BufferExactlyLongEnoughIsRead) {
    // Rows padded to 70 pixels; the last row needs only its 64 pixels.
    const int stride = 70 * 4;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(height - 1) * stride + 4 * width, 50);
    EXPECT_FALSE(detector.analyze(BgraFrame{bytes.data(), bytes.size(), width, height, stride}, mapping, next()));
    EXPECT_EQ(detector.reason(), "Poznawanie tła 18 klatek");
}

TEST_F(LocalLaserDetectorTest, TooSmallProjectionArea) {
    // The picture covers a sliver around the camera centre, under 64 pixels.
    const NativeScreenMapping sliver = mappingWith({100, 0, -49.5, 0, 100, -49.5, 0, 0, 1});
    for (int i = 0; i < 20; ++i) {
        EXPECT_FALSE(detector.analyze(withSpot(30, 22, 5).frame(), sliver, next()));
        EXPECT_EQ(detector.reason(), "Za mały obszar projekcji");
        EXPECT_FALSE(detector.ready());
    }
}

TEST(LocalLaserDetectorRegion, PictureInsetBoundariesAreExclusive) {
    // Every camera pixel maps to the same picture point (X, Y): the region is
    // all of the frame or nothing.
    struct Case {
        double x;
        double y;
        bool inside;
    };
    const std::vector<Case> cases{
        {0.5, 0.5, true},     {0.015, 0.5, false}, {0.0151, 0.5, true}, {0.985, 0.5, false},
        {0.9849, 0.5, true},  {0.5, 0.015, false}, {0.5, 0.0151, true}, {0.5, 0.975, false},
        {0.5, 0.97, true},    {0.5, 0.9749, true},
    };
    for (const Case& c : cases) {
        LocalLaserDetector detector;
        detector.analyze(plain().frame(), mappingWith({0, 0, c.x, 0, 0, c.y, 0, 0, 1}), 1.0);
        EXPECT_EQ(detector.reason(), c.inside ? "Poznawanie tła 18 klatek" : "Za mały obszar projekcji") << c.x << " " << c.y;
        EXPECT_EQ(detector.learnedBackground(10, 10)[0], c.inside ? 60.0f : 0.0f) << c.x << " " << c.y;
    }
}

TEST(LocalLaserDetectorRegion, RegionIsThePictureInset) {
    // 200 x 200 with the identity: column c looks at X = c / 200.
    LocalLaserDetector detector;
    const TestFrame picture(200, 200, 100, 80, 70);
    detector.analyze(picture.frame(), mappingWith(identity, 0, 1), 1.0);
    struct Case {
        int x;
        int y;
        bool inside;
    };
    const std::vector<Case> cases{
        {2, 100, false},  {4, 100, true},  {196, 100, true}, {198, 100, false},
        {100, 2, false},  {100, 4, true},  {100, 194, true}, {100, 196, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(detector.learnedBackground(c.x, c.y)[0], c.inside ? 100.0f : 0.0f) << c.x << " " << c.y;
    }
}

TEST_F(LocalLaserDetectorTest, UniformRiseIsRemovedByTheShift) {
    learn();
    EXPECT_FALSE(detector.analyze(TestFrame(width, height, 100, 90, 90).frame(), mapping, next()));
    EXPECT_EQ(detector.evidencePixels(), 0);
    EXPECT_EQ(detector.reason(), "noCandidate");
    EXPECT_TRUE(detector.ready());
}

TEST_F(LocalLaserDetectorTest, LargeChangeGivesNoSpotAndLearnsFast) {
    learn();
    // 40 in every channel over the top 19 rows: more than a third of the region,
    // less than half, so the median shift stays 0.
    TestFrame changed = withSpot(30, 35, 5);
    changed.fill(0, 0, width, 19, 100, 90, 90);
    EXPECT_FALSE(detector.analyze(changed.frame(), mapping, next()));
    EXPECT_EQ(detector.reason(), "Duża zmiana obrazu");
    EXPECT_EQ(detector.evidencePixels(), 0);
    EXPECT_TRUE(detector.ready());
    EXPECT_FLOAT_EQ(detector.learnedBackground(10, 5)[0], 60 + 40 * 0.35f);
    EXPECT_FLOAT_EQ(detector.learnedBackground(10, 40)[0], 60);

    // The next, ordinary frame learns at 0.12.
    detector.analyze(changed.frame(), mapping, next());
    EXPECT_NE(detector.reason(), "Duża zmiana obrazu");
    const float after = 60 + 40 * 0.35f;
    EXPECT_FLOAT_EQ(detector.learnedBackground(10, 5)[0], after + (100 - after) * 0.12f);
}

struct ChangeBandCase {
    const char* name;
    int firstRow;  // rows firstRow .. firstRow + rows - 1 rise by 40 in every channel
    int rows;
    float rate;    // expected learning rate of the whole region in that frame
};

TEST(LocalLaserDetectorLargeChange, WholeRegionLearnsAtTheFramesRate) {
    // The region is rows 1..46 by columns 1..63: 2898 pixels, a third is 966.
    // Wherever the changed rows lie, every region pixel learns at one rate.
    const std::vector<ChangeBandCase> cases{
        {"large change at the top", 0, 19, 0.35f},
        {"large change at the bottom", 29, 19, 0.35f},
        {"change of less than a third", 0, 12, 0.12f},
        {"change of less than a third at the bottom", 36, 12, 0.12f},
    };
    for (const ChangeBandCase& c : cases) {
        LocalLaserDetector detector;
        const NativeScreenMapping mapping = mappingWith(identity);
        double time = 0;
        for (int i = 0; i < LocalLaserDetector::learningFrames; ++i) {
            detector.analyze(plain().frame(), mapping, time += frameTime);
        }
        // A column of red 8 higher than the background, too weak for evidence.
        TestFrame frame = plain();
        frame.fill(10, 0, 1, height, 68, 50, 50);
        frame.fill(0, c.firstRow, width, c.rows, 100, 90, 90);
        detector.analyze(frame.frame(), mapping, time += frameTime);
        EXPECT_EQ(detector.evidencePixels(), 0) << c.name;
        for (int row = 1; row <= 46; ++row) {
            const float rise = row >= c.firstRow && row < c.firstRow + c.rows ? 40 : 8;
            EXPECT_FLOAT_EQ(detector.learnedBackground(10, row)[0], 60 + rise * c.rate) << c.name << " row " << row;
        }
    }
}

TEST_F(LocalLaserDetectorTest, LearningRateWhileLearning) {
    detector.analyze(plain().frame(), mapping, next());
    detector.analyze(TestFrame(width, height, 60, 50, 50).fill(10, 10, 1, 1, 80, 50, 50).frame(), mapping, next());
    EXPECT_FLOAT_EQ(detector.learnedBackground(10, 10)[0], 60 + 20 * 0.35f);
}

struct DominanceCase {
    float filterStrength;
    int green;  // of the spot, red 200 and blue 60 on a (60, 100, 60) picture
    bool evidence;
};

TEST(LocalLaserDetectorDominance, RedMustLeadGreenAndBlue) {
    // Dominance minimum 28 f + 4: 18 at f = 0.5, 4 at f = 0, 32 at f = 1.
    const std::vector<DominanceCase> cases{
        {0.5f, 183, false}, {0.5f, 182, true}, {0.0f, 197, false},
        {0.0f, 196, true},  {1.0f, 169, false}, {1.0f, 168, true},
    };
    for (const DominanceCase& c : cases) {
        LocalLaserDetector detector;
        detector.setFilterStrength(c.filterStrength);
        const NativeScreenMapping mapping = mappingWith(identity);
        const TestFrame grey(width, height, 60, 100, 60);
        double t = 0;
        for (int i = 0; i < 18; ++i) detector.analyze(grey.frame(), mapping, t += frameTime);
        TestFrame spot = grey;
        spot.fill(30, 20, 6, 6, 200, c.green, 60);
        detector.analyze(spot.frame(), mapping, t += frameTime);
        EXPECT_EQ(detector.evidencePixels() > 0, c.evidence) << c.filterStrength << " " << c.green;
    }
}

TEST(LocalLaserDetectorThresholds, ScaleWithFilterStrength) {
    struct Case {
        float f;
        float dominance, floor, cap, multiplier, fraction;
        int area;
    };
    const std::vector<Case> cases{
        {0.0f, 4, 6, 36, 2.2f, 0.45f, 8},
        {0.5f, 18, 10, 40, 3.0f, 0.55f, 16},
        {1.0f, 32, 14, 44, 3.8f, 0.65f, 24},
        {1.0f / 32, 4.875f, 6.25f, 36.25f, 2.25f, 0.45625f, 9},  // 8.5 rounds up
    };
    for (const Case& c : cases) {
        const auto t = LocalLaserDetector::thresholdsFor(c.f);
        EXPECT_FLOAT_EQ(t.dominanceMinimum, c.dominance) << c.f;
        EXPECT_FLOAT_EQ(t.noiseFloor, c.floor) << c.f;
        EXPECT_FLOAT_EQ(t.noiseCap, c.cap) << c.f;
        EXPECT_FLOAT_EQ(t.noiseMultiplier, c.multiplier) << c.f;
        EXPECT_FLOAT_EQ(t.relativeFraction, c.fraction) << c.f;
        EXPECT_EQ(t.trackerMinimumArea, c.area) << c.f;
    }
}

TEST_F(LocalLaserDetectorTest, TrackerMinimumAreaFollowsFilterStrength) {
    // A 4 x 4 spot (16 evidence pixels) passes at f = 0.5 and fails at f = 1 (24).
    struct Case {
        float f;
        bool found;
    };
    for (const Case c : {Case{0.5f, true}, Case{1.0f, false}}) {
        LocalLaserDetector fresh;
        fresh.setFilterStrength(c.f);
        double t = 0;
        for (int i = 0; i < 18; ++i) fresh.analyze(plain().frame(), mapping, t += frameTime);
        EXPECT_EQ(fresh.analyze(withSpot(30, 20, 4).frame(), mapping, t + frameTime).has_value(), c.found) << c.f;
        EXPECT_EQ(fresh.evidencePixels(), 16);
    }
}

TEST_F(LocalLaserDetectorTest, UniformRedPatchLargerThanTheBoxGivesNoEvidence) {
    learn();
    // 24 x 24: larger than the 17 x 17 neighbourhood, small enough not to be a
    // large change of the picture.
    TestFrame patch = plain();
    patch.fill(20, 12, 24, 24, 230, 60, 60);
    detector.analyze(patch.frame(), mapping, next());
    // At its centre the neighbourhood mean equals the signal: no excess, so the
    // background follows the patch.
    EXPECT_FLOAT_EQ(detector.learnedBackground(32, 24)[0], 60 + 170 * 0.12f);
    const auto preview = detector.makePreview();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->cells[static_cast<std::size_t>(24 * preview->width + 32)], 0);
}

TEST(LocalLaserDetectorNeighbourhood, EdgesOfAWideRedPatchSeeThePatchInTheirBox) {
    // Along the middle of a 24 x 24 patch's top and bottom edges half or more of
    // the 17 x 17 box lies on the patch, so the excess stays below the relative
    // fraction of the signal: no evidence, wherever the patch lies.
    for (const int top : {1, 12, 23}) {
        LocalLaserDetector detector;
        const NativeScreenMapping mapping = mappingWith(identity);
        double time = 0;
        for (int i = 0; i < LocalLaserDetector::learningFrames; ++i) {
            detector.analyze(plain().frame(), mapping, time += frameTime);
        }
        TestFrame patch = plain();
        patch.fill(20, top, 24, 24, 230, 60, 60);
        detector.analyze(patch.frame(), mapping, time += frameTime);
        const auto preview = detector.makePreview();
        ASSERT_TRUE(preview);
        ASSERT_EQ(preview->width, width);  // one cell per pixel
        for (const int row : {top, top + 23}) {
            for (int column = 28; column <= 35; ++column) {
                EXPECT_EQ(preview->cells[static_cast<std::size_t>(row * width + column)], 0)
                    << "patch at row " << top << ", pixel " << column << " " << row;
            }
        }
    }
}

TEST_F(LocalLaserDetectorTest, HeldSpotKeepsItsBackgroundAndCountsAsOnePulse) {
    learn();
    const TestFrame spot = withSpot(30, 20, 5);
    int pulses = 0;
    for (int i = 0; i < 10; ++i) {
        const double t = next();
        const auto found = detector.analyze(spot.frame(), mapping, t);
        EXPECT_TRUE(found) << i;
        pulses += detector.newPulse(found, t);
    }
    EXPECT_EQ(pulses, 1);
    EXPECT_FLOAT_EQ(detector.learnedBackground(32, 22)[0], 60);
}

struct PulseStep {
    bool spot;
    double time;
    bool newPulse;
};

TEST_F(LocalLaserDetectorTest, PulseRules) {
    learn();
    const LaserSpot s{0.5, 0.5, 20, 230, 60, 60};
    const std::vector<std::vector<PulseStep>> sequences{
        // Consecutive spots 0.033 s apart count once.
        {{true, 10.0, true}, {true, 10.033, false}, {true, 10.066, false}},
        // A spot 0.15 s after the last spotted frame starts a new pulse.
        {{true, 10.0, true}, {true, 10.15, true}},
        // A gap of 0.12 s exactly does not.
        {{true, 10.0, true}, {true, 10.12, false}},
        // A spot-free frame more than 0.05 s after the last spot ends the pulse.
        {{true, 10.0, true}, {false, 10.06, false}, {true, 10.1, true}},
        // A spot-free frame within 0.05 s does not.
        {{true, 10.0, true}, {false, 10.04, false}, {true, 10.1, false}},
    };
    for (std::size_t k = 0; k < sequences.size(); ++k) {
        LocalLaserDetector copy = detector;
        for (const PulseStep& step : sequences[k]) {
            EXPECT_EQ(copy.newPulse(step.spot ? std::optional<LaserSpot>(s) : std::nullopt, step.time), step.newPulse)
                << "sequence " << k << " at " << step.time;
        }
    }
}

TEST(LocalLaserDetectorPulse, NoPulseWhileLearning) {
    LocalLaserDetector detector;
    EXPECT_FALSE(detector.newPulse(LaserSpot{0.5, 0.5, 20, 230, 60, 60}, 1.0));
}

TEST_F(LocalLaserDetectorTest, ResetForgetsTheModel) {
    learn();
    detector.analyze(withSpot(30, 20, 5).frame(), mapping, next());
    ASSERT_TRUE(detector.lastCandidate());
    detector.reset();
    EXPECT_FALSE(detector.ready());
    EXPECT_EQ(detector.reason(), "Oczekiwanie na obraz");
    EXPECT_FALSE(detector.lastCandidate());
    EXPECT_EQ(detector.milliseconds(), 0);
    EXPECT_FALSE(detector.makePreview());
    EXPECT_EQ(detector.filterStrength(), 0.5f);
    // The next frame starts learning, at a time before the old ones too.
    detector.analyze(plain().frame(), mapping, 0.5);
    EXPECT_EQ(detector.frames(), 1);
}

TEST(LocalLaserDetectorPreview, GridOfTheStrongestEvidence) {
    LocalLaserDetector detector;
    EXPECT_FALSE(detector.makePreview());

    // 400 x 60: cells of 3 pixels, a 134 x 20 grid.
    const NativeScreenMapping mapping = mappingWith(identity);
    const TestFrame picture(400, 60, 60, 50, 50);
    double t = 1.0;
    detector.analyze(picture.frame(), mapping, t);
    auto preview = detector.makePreview();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->width, 134);
    EXPECT_EQ(preview->height, 20);
    EXPECT_EQ(preview->cells, std::vector<std::uint8_t>(134 * 20, 0));

    for (int i = 1; i < 18; ++i) detector.analyze(picture.frame(), mapping, t += frameTime);
    TestFrame spot = picture;
    spot.fill(300, 30, 6, 6, 230, 60, 60);  // cells 100..101, 10..11
    detector.analyze(spot.frame(), mapping, t += frameTime);
    ASSERT_EQ(detector.evidencePixels(), 36);
    preview = detector.makePreview();
    const auto cell = [&](int x, int y) { return preview->cells[static_cast<std::size_t>(y * preview->width + x)]; };
    EXPECT_GT(cell(100, 10), 0);
    EXPECT_GT(cell(101, 11), 0);
    EXPECT_EQ(cell(99, 10), 0);
    EXPECT_EQ(cell(102, 10), 0);
    EXPECT_EQ(cell(100, 9), 0);
}

TEST(LocalLaserDetectorPreview, SizesOfCommonFrames) {
    struct Case {
        int width, height, previewWidth, previewHeight;
    };
    for (const Case c : {Case{640, 480, 160, 120}, Case{1280, 720, 183, 103}, Case{1920, 1080, 192, 108}}) {
        LocalLaserDetector detector;
        const TestFrame picture(c.width, c.height, 60, 50, 50);
        detector.analyze(picture.frame(), mappingWith(identity, 0, 16.0 / 9), 1.0);
        const auto preview = detector.makePreview();
        ASSERT_TRUE(preview);
        EXPECT_EQ(preview->width, c.previewWidth);
        EXPECT_EQ(preview->height, c.previewHeight);
    }
}

}  // namespace
}  // namespace tarvona
