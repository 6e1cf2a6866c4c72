/*
 * Checks the spot tracker on painted 64 x 48 frames: two frames go in one after the other, and the
 * spot, a reason word and pixel counts come out. The tracker judges a frame against what it saw
 * before, so the first frame after construction, forget(), a new size or a return from evidence to
 * colour mode gives "firstFrame" and no spot. The first tests search by the change of colour
 * between frames; in the fixture near the end an evidence map picks the pixels instead. Many cases
 * come in pairs on either side of a limit.
 */
#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>
#include <vector>

#include "host/detection/core/laser_spot_tracker.h"
#include "tests/host_detection/test_frame.h"

namespace tarvona {
namespace {

using testing::TestFrame;

constexpr int width = 64;
constexpr int height = 48;

const auto everywhere = [](double, double) { return true; };

// The bridge's default settings, no evidence map.
LaserSpotSearch defaultSearch() {
    // The neutral, signal and strong-dominance limits belong to evidence maps. In colour mode they
    // reject nothing: a spot of 3 pixels passes with minArea 3 although both area limits are 4.
    return LaserSpotSearch{.redMinimum = 183,
                           .dominanceMinimum = 75,
                           .minArea = 4,
                           .maxArea = 4200,
                           .brightRiseMinimum = 14,
                           .brightChromaRiseMinimum = 8,
                           .stationEvidence = {},
                           .centreWeights = {},
                           .relativeEvidence = false,
                           .minimumNeutralArea = 4,
                           .minimumSignalArea = 4,
                           .strongRedDominance = 255,
                           .observeComponent = std::nullopt,
                           .inside = everywhere};
}

// Red leads by 10 only, so the background itself is never taken for a spot.
TestFrame darkRed() { return TestFrame(width, height, 50, 40, 40); }

// Paints a red pixel (200, 40, 40) at each point.
TestFrame& paintRed(TestFrame& frame, const std::vector<std::pair<int, int>>& points) {
    // Red 200 is above the minimum of 183 and its lead of 160 above 75, so a painted pixel passes
    // both default colour limits.
    for (const auto& [x, y] : points) frame.set(x, y, 200, 40, 40);
    return frame;
}

std::vector<std::pair<int, int>> rectangle(int x, int y, int w, int h) {
    std::vector<std::pair<int, int>> points;
    for (int row = y; row < y + h; ++row) {
        for (int column = x; column < x + w; ++column) points.emplace_back(column, row);
    }
    return points;
}

std::vector<std::pair<int, int>> diagonal(int x, int y, int length) {
    std::vector<std::pair<int, int>> points;
    // Neighbouring pixels touch only at their corners, so a diagonal counts as one component only
    // if corners join.
    for (int k = 0; k < length; ++k) points.emplace_back(x + k, y + k);
    return points;
}

struct Outcome {
    std::optional<LaserSpot> spot;
    std::string reason;
};

// A fresh tracker learns `before`, then looks at `after`.
Outcome detectChange(const TestFrame& before, const TestFrame& after, const LaserSpotSearch& search,
                     LaserSpotTracker* out = nullptr) {
    LaserSpotTracker local;
    // A caller that wants the counters afterwards passes its own tracker, which must be fresh;
    // otherwise the local one serves.
    LaserSpotTracker& tracker = out ? *out : local;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_FALSE(tracker.detect(before.frame(), search));
    EXPECT_EQ(tracker.lastReason(), LaserSpotTracker::firstFrame);
    const auto spot = tracker.detect(after.frame(), search);
    // Copied into a string, so the reason stays valid after the local tracker is gone.
    return {spot, std::string(tracker.lastReason())};
}

TEST(LaserSpotTracker, NewRedSpotOnDarkBackground) {
    TestFrame after = darkRed();
    paintRed(after, rectangle(20, 10, 3, 3));
    LaserSpotTracker tracker;
    const Outcome outcome = detectChange(darkRed(), after, defaultSearch(), &tracker);
    ASSERT_TRUE(outcome.spot);
    EXPECT_EQ(outcome.reason, "candidate");
    // The centre of the middle pixel: pixel (i, j) has its centre at (i + 0.5, j + 0.5).
    EXPECT_EQ(*outcome.spot, (LaserSpot{21.5 / width, 11.5 / height, 9, 200, 40, 40}));
    EXPECT_EQ(tracker.brightPixels(), 9);
    EXPECT_EQ(tracker.redPixels(), 9);
    // Nothing on the dark picture counts as relative; the grey picture in
    // CountsBrightAndRelativePixels gives 10.
    EXPECT_EQ(tracker.relativePixels(), 0);
    EXPECT_EQ(tracker.largestArea(), 9);

    // The spot stays: red no longer rises, so it is not found again.
    EXPECT_FALSE(tracker.detect(after.frame(), defaultSearch()));
    EXPECT_EQ(tracker.lastReason(), "noCandidate");
}

TEST(LaserSpotTracker, CentreIsWeightedByRedness) {
    TestFrame after = darkRed();
    paintRed(after, rectangle(20, 10, 2, 2));
    after.set(21, 10, 240, 40, 40).set(21, 11, 240, 40, 40);  // redder right column: weight 200 vs 160
    const Outcome outcome = detectChange(darkRed(), after, defaultSearch());
    ASSERT_TRUE(outcome.spot);
    // The weights are red less green, 160 and 200: (20 x 160 + 21 x 200) / 360 = 20.56, plus 0.5
    // for the pixel centre gives 21.06 instead of the plain 21.
    EXPECT_DOUBLE_EQ(outcome.spot->x, ((20 * 160.0 + 21 * 200.0) / 360.0 + 0.5) / width);
    // Both rows weigh the same, so the centre lies halfway between 10.5 and 11.5.
    EXPECT_DOUBLE_EQ(outcome.spot->y, 11.0 / height);
    // The plain mean of 200 and 240; weighted like the centre it would be 222.
    EXPECT_EQ(outcome.spot->r, 220);
}

TEST(LaserSpotTracker, CentreWeightsOfTheFrameSizeReplaceRedness) {
    TestFrame after = darkRed();
    paintRed(after, rectangle(20, 10, 2, 2));
    after.set(21, 10, 240, 40, 40).set(21, 11, 240, 40, 40);  // redder right column: weight 200 vs 160
    const double byRedness = ((20 * 160.0 + 21 * 200.0) / 360.0 + 0.5) / width;
    // The left column weighs three times the right one.
    std::vector<float> weights(width * height, 1);
    for (const int row : {10, 11}) {
        // Only the four pixels of the spot matter. With 3 to 1 the centre is (60 + 21) / 4 + 0.5 =
        // 20.75, left of 21, while redness gives 21.06, right of it, so the two ways cannot be
        // confused.
        weights[static_cast<std::size_t>(row * width + 20)] = 3;
        weights[static_cast<std::size_t>(row * width + 21)] = 1;
    }
    // One weight short of the frame, enough to make the tracker fall back to redness.
    const std::vector<float> otherSize(weights.begin(), weights.end() - 1);
    struct Case {
        const char* name;
        // A span only views its data, so the vectors above must live as long as the cases.
        std::span<const float> weights;
        double x;
    };
    const Case cases[] = {
        {"no weights: redness", {}, byRedness},
        {"weights of the frame size", weights, ((20 * 3.0 + 21 * 1.0) / 4.0 + 0.5) / width},
        {"weights of another size: redness", otherSize, byRedness},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LaserSpotSearch search = defaultSearch();
        search.centreWeights = c.weights;
        const Outcome outcome = detectChange(darkRed(), after, search);
        ASSERT_TRUE(outcome.spot);
        EXPECT_DOUBLE_EQ(outcome.spot->x, c.x);
        EXPECT_DOUBLE_EQ(outcome.spot->y, 11.0 / height);
        EXPECT_EQ(outcome.spot->r, 220);  // the mean colour stays unweighted
    }
}

// The last three members have defaults, so a row names them only when it needs other limits or a
// smaller projection area.
struct ComponentCase {
    const char* name;
    std::vector<std::pair<int, int>> red;
    const char* reason;
    int area;  // of the returned spot, 0 for none
    int minArea = 4;
    int maxArea = 4200;
    bool rightHalfOnly = false;  // the projection area is the right half of the frame
};

// The first list is taken by value and extended, so the caller's own list stays unchanged.
std::vector<std::pair<int, int>> joined(std::vector<std::pair<int, int>> a, const std::vector<std::pair<int, int>>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The shape rows fit a long side of at most 4 times the short one (1 x 4 and 2 x 8 pass, 1 x 5 and
// 2 x 9 fail) and a box at least a fifth full (5 / 25 passes, 6 / 36 fails). With two spots of
// equal colour the areas decide: 9 / 16 = 0.56 is too close, 9 / 25 = 0.36 leaves a winner. A
// component that fails the shape test does not compete.
TEST(LaserSpotTracker, ComponentTests) {
    const std::vector<ComponentCase> cases{
        {"3 x 3 spot", rectangle(20, 10, 3, 3), "candidate", 9},
        {"3 pixels below minArea 4", rectangle(20, 10, 3, 1), "shapeOrArea", 0},
        {"3 pixels with minArea 3", rectangle(20, 10, 3, 1), "candidate", 3, 3},
        {"line 1 x 10", rectangle(20, 10, 1, 10), "shapeOrArea", 0},
        {"line 1 x 4 is short enough", rectangle(20, 10, 1, 4), "candidate", 4},
        {"line 1 x 5 is too long", rectangle(20, 10, 1, 5), "shapeOrArea", 0},
        {"2 x 8 box", rectangle(20, 10, 2, 8), "candidate", 16},
        {"2 x 9 box", rectangle(20, 10, 2, 9), "shapeOrArea", 0},
        {"diagonal of 5 fills 20 % of its box", diagonal(20, 10, 5), "candidate", 5},
        {"diagonal of 6 fills 17 % of its box", diagonal(20, 10, 6), "shapeOrArea", 0},
        {"10 x 10 at maxArea 100", rectangle(20, 10, 10, 10), "candidate", 100, 4, 100},
        {"10 x 10 above maxArea 99", rectangle(20, 10, 10, 10), "shapeOrArea", 0, 4, 99},
        {"two equal spots", joined(rectangle(5, 5, 3, 3), rectangle(50, 30, 3, 3)), "multipleSpots", 0},
        {"runner-up above 0.55 of the best", joined(rectangle(5, 5, 3, 3), rectangle(50, 30, 4, 4)), "multipleSpots", 0},
        {"runner-up at most 0.55 of the best", joined(rectangle(5, 5, 3, 3), rectangle(50, 30, 5, 5)), "candidate", 25},
        {"a rejected component beside a spot", joined(rectangle(5, 5, 3, 3), rectangle(50, 30, 1, 2)), "candidate", 9},
        {"no spot: the last rejection's word stays", joined(rectangle(5, 5, 1, 6), rectangle(50, 30, 1, 2)), "shapeOrArea", 0},
        {"outside the projection area", rectangle(20, 10, 3, 3), "noCandidate", 0, 4, 4200, true},
        {"inside the projection area", rectangle(40, 10, 3, 3), "candidate", 9, 4, 4200, true},
    };
    // x is a fraction of the frame width. Pixels outside are dropped before components are formed,
    // so the reason is "noCandidate" and not "shapeOrArea".
    const auto rightHalf = [](double x, double) { return x > 0.5; };
    for (const ComponentCase& c : cases) {
        TestFrame after = darkRed();
        paintRed(after, c.red);
        LaserSpotSearch search = defaultSearch();
        search.minArea = c.minArea;
        search.maxArea = c.maxArea;
        if (c.rightHalfOnly) search.inside = rightHalf;
        const Outcome outcome = detectChange(darkRed(), after, search);
        EXPECT_EQ(outcome.reason, c.reason) << c.name;
        // Area 0 stands for no spot, so one comparison checks both presence and size.
        EXPECT_EQ(outcome.spot ? outcome.spot->area : 0, c.area) << c.name;
    }
}

struct SceneCase {
    const char* name;
    TestFrame before;
    TestFrame after;
    const char* reason;
    int area;  // of the returned spot, 0 for none
};

// The 3 x 3 red spot at (30..32, 28..30) with `count` pixels right of it, on
// its middle row and within its margin of 4, that lose 50 in red (something
// moved away).
SceneCase movedAway(int count, const char* reason, int area) {
    // The box ends at column 32, so its margin covers columns 33 to 36 and count can be at most 4.
    // Three fallen pixels leave this spot of area 9 a candidate and the fourth makes it a moving
    // object. A quarter of the area would be only 2, so the limit does not sink that far for small
    // spots.
    TestFrame before = darkRed();
    for (int k = 0; k < count; ++k) before.set(33 + k, 29, 100, 40, 40);
    before.set(37, 29, 100, 40, 40);  // beyond the margin: never counted
    TestFrame after = darkRed();
    paintRed(after, rectangle(30, 28, 3, 3));
    return {"moving object", before, after, reason, area};
}

// A 5 x 5 spot (margin 5, area 25: the limit is 25 / 4 = 6 fallen pixels).
SceneCase largeMovedAway(int count, const char* reason, int area) {
    TestFrame before = darkRed();
    // The box covers columns 10 to 14. Five pixels use up the left side, and the sixth lies on the
    // right, so both sides are counted together. count must not exceed the 7 columns listed.
    const int columns[] = {5, 6, 7, 8, 9, 15, 16};  // left and right of the box, within 5
    for (int k = 0; k < count; ++k) before.set(columns[k], 31, 100, 40, 40);
    before.set(4, 31, 100, 40, 40);  // beyond the margin
    TestFrame after = darkRed();
    paintRed(after, rectangle(10, 29, 5, 5));
    return {"large moving object", before, after, reason, area};
}

TEST(LaserSpotTracker, SceneTests) {
    const auto redderThird = [] {
        TestFrame f = darkRed();
        // 16 of 48 rows turn redder. Two thirds of the pixels stay as they were, so the median
        // shift is 0 and the change is not evened out.
        f.fill(0, 0, width, height / 3, 110, 40, 40);
        return f;
    };
    // A uniform change is taken up by the median shift, but a change over a third of the picture
    // is refused as global. Of the two bright blocks of the same colour, 10 pixels count as
    // flicker and 36 as a spot. The white flash raises all channels alike, so red gains nothing on
    // green.
    std::vector<SceneCase> cases{
        {"identical frame", darkRed(), darkRed(), "noCandidate", 0},
        {"a third of the picture turns 60 redder", darkRed(), redderThird(), "globalChange", 0},
        {"whole dark frame 40 redder", darkRed(), TestFrame(width, height, 90, 40, 40), "noCandidate", 0},
        {"grey 160: a 2 x 5 bright, not red block", TestFrame(width, height, 160, 160, 160),
         TestFrame(width, height, 160, 160, 160).fill(20, 10, 2, 5, 230, 200, 200), "tinyBrightFlicker", 0},
        {"grey 160: a 6 x 6 bright, not red block", TestFrame(width, height, 160, 160, 160),
         TestFrame(width, height, 160, 160, 160).fill(20, 10, 6, 6, 230, 200, 200), "candidate", 36},
        {"white flash: seeds without candidate pixels", TestFrame(width, height, 100, 100, 100),
         TestFrame(width, height, 100, 100, 100).fill(20, 10, 3, 3, 240, 240, 240), "weakRedGrowth", 0},
        movedAway(3, "candidate", 9),
        movedAway(4, "movingObject", 0),
        largeMovedAway(5, "candidate", 25),
        largeMovedAway(6, "movingObject", 0),
    };
    for (const SceneCase& c : cases) {
        const Outcome outcome = detectChange(c.before, c.after, defaultSearch());
        EXPECT_EQ(outcome.reason, c.reason) << c.name;
        EXPECT_EQ(outcome.spot ? outcome.spot->area : 0, c.area) << c.name;
    }
}

TEST(LaserSpotTracker, GlobalShiftIsTheMedianChange) {
    LaserSpotTracker tracker;
    tracker.detect(darkRed().frame(), defaultSearch());
    // There is no earlier frame to differ from, so the shift is reported as zero.
    EXPECT_EQ(tracker.globalColorShift(), (std::array<int, 3>{0, 0, 0}));  // first frame
    tracker.detect(TestFrame(width, height, 90, 30, 45).frame(), defaultSearch());
    // In the order red, green, blue: 90 - 50, 30 - 40 and 45 - 40. Each channel has its own
    // median, and a shift can be negative.
    EXPECT_EQ(tracker.globalColorShift(), (std::array<int, 3>{40, -10, 5}));
    EXPECT_EQ(tracker.lastReason(), "noCandidate");
}

TEST(LaserSpotTracker, CountsBrightAndRelativePixels) {
    TestFrame after(width, height, 160, 160, 160);
    after.fill(20, 10, 2, 5, 230, 200, 200);
    LaserSpotTracker tracker;
    // The outcome is not needed, only the counters; the block itself is refused as flicker, and
    // the counts remain readable.
    detectChange(TestFrame(width, height, 160, 160, 160), after, defaultSearch(), &tracker);
    EXPECT_EQ(tracker.brightPixels(), 10);
    // Red leads green by only 30 here, under the dominance minimum of 75, so this count also takes
    // in pixels accepted by the relative test.
    EXPECT_EQ(tracker.redPixels(), 10);
    EXPECT_EQ(tracker.relativePixels(), 10);
    EXPECT_EQ(tracker.largestArea(), 10);
}

TEST(LaserSpotTracker, NewBackgroundAfterForgettingOrResizing) {
    TestFrame spot = darkRed();
    paintRed(spot, rectangle(20, 10, 3, 3));
    LaserSpotTracker tracker;
    const LaserSpotSearch search = defaultSearch();
    tracker.detect(darkRed().frame(), search);
    tracker.forget();
    // The spot frame now becomes the background itself, so its spot is not reported.
    EXPECT_FALSE(tracker.detect(spot.frame(), search));
    EXPECT_EQ(tracker.lastReason(), "firstFrame");

    // One column wider is already another size, and pixels can no longer be compared place by
    // place. The second wide frame is compared with the first again.
    const TestFrame wider(width + 1, height, 50, 40, 40);
    EXPECT_FALSE(tracker.detect(wider.frame(), search));
    EXPECT_EQ(tracker.lastReason(), "firstFrame");
    EXPECT_FALSE(tracker.detect(wider.frame(), search));
    EXPECT_EQ(tracker.lastReason(), "noCandidate");
}

TEST(LaserSpotTracker, UnreadableFrameIsNotLookedAt) {
    TestFrame spot = darkRed();
    paintRed(spot, rectangle(20, 10, 3, 3));
    LaserSpotTracker tracker;
    tracker.detect(darkRed().frame(), defaultSearch());
    // The second plain frame changes the reason from "firstFrame" to "noCandidate", so a restart
    // caused by the unreadable frame would show.
    tracker.detect(darkRed().frame(), defaultSearch());
    ASSERT_EQ(tracker.lastReason(), "noCandidate");

    BgraFrame shortFrame = spot.frame();
    // The last row needs its pixels but no padding, so the shortest readable length is 47 strides
    // plus 256 bytes; this is one byte less.
    shortFrame.byteLength = static_cast<std::size_t>(height - 1) * shortFrame.stride + 4 * width - 1;
    EXPECT_FALSE(tracker.detect(shortFrame, defaultSearch()));
    EXPECT_EQ(tracker.lastReason(), "noCandidate");
    BgraFrame narrowStride = spot.frame();
    // A row of 64 pixels takes 256 bytes, so a stride of 255 would make rows overlap.
    narrowStride.stride = 4 * width - 1;
    EXPECT_FALSE(tracker.detect(narrowStride, defaultSearch()));

    // The background is still the frame before: the spot is new against it.
    EXPECT_TRUE(tracker.detect(spot.frame(), defaultSearch()));
}

TEST(LaserSpotTracker, ReadsRowsThroughTheStride) {
    // Rows padded to 80 pixels; the padding holds red that must be ignored.
    const int stride = 80 * 4;
    std::vector<std::uint8_t> before(static_cast<std::size_t>(stride) * height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < 80; ++x) {
            std::uint8_t* p = &before[static_cast<std::size_t>(y) * stride + 4 * x];
            // Bytes are in the order blue, green, red, alpha; the padding gets the same background
            // colour as the picture.
            p[0] = 40, p[1] = 40, p[2] = 50, p[3] = 255;
        }
    }
    std::vector<std::uint8_t> after = before;
    // Offset 2 is the red byte, so green and blue keep their background value.
    const auto paint = [&](int x, int y) { after[static_cast<std::size_t>(y) * stride + 4 * x + 2] = 200; };
    for (int y = 10; y < 13; ++y) {
        for (int x = 20; x < 23; ++x) paint(x, y);
        // These columns lie past the width of 64. Read as pixels they would add red beside or
        // below the spot and change its area or the outcome.
        for (int x = 64; x < 80; ++x) paint(x, y);
    }
    LaserSpotTracker tracker;
    // The frame only points into the vector, which has to stay alive and unmoved during the call.
    tracker.detect(BgraFrame{before.data(), before.size(), width, height, stride}, defaultSearch());
    const auto spot = tracker.detect(BgraFrame{after.data(), after.size(), width, height, stride}, defaultSearch());
    ASSERT_TRUE(spot);
    EXPECT_EQ(spot->area, 9);
    EXPECT_DOUBLE_EQ(spot->x, 21.5 / width);
}

// Evidence maps: the seeds come from the map, not from colour.
class LaserSpotTrackerEvidence : public ::testing::Test {
protected:
    LaserSpotSearch search(const std::vector<std::uint8_t>& map) {
        LaserSpotSearch s = defaultSearch();
        // The map is used only if it has exactly one value for each pixel; with any other length
        // the search goes by colour.
        s.stationEvidence = map;
        return s;
    }
    void paintEvidence(std::vector<std::uint8_t>& map, int x, int y, int w, int h, std::uint8_t value) {
        for (int row = y; row < y + h; ++row) {
            for (int column = x; column < x + w; ++column) map[static_cast<std::size_t>(row) * width + column] = value;
        }
    }

    // Tests copy this and paint into the copy, so parts left unpainted carry no evidence.
    std::vector<std::uint8_t> empty = std::vector<std::uint8_t>(width * height, 0);
    TestFrame picture = darkRed();
    LaserSpotTracker tracker;
};

TEST_F(LaserSpotTrackerEvidence, FirstCallStartsThenMapAloneSeeds) {
    std::vector<std::uint8_t> map = empty;
    paintEvidence(map, 20, 10, 3, 3, 100);
    EXPECT_FALSE(tracker.detect(picture.frame(), search(map)));
    EXPECT_EQ(tracker.lastReason(), "firstFrame");
    // The pixels are counted even in the starting call, although no spot is given.
    EXPECT_EQ(tracker.redPixels(), 9);

    // The picture does not change at all; the map decides.
    const auto spot = tracker.detect(picture.frame(), search(map));
    ASSERT_TRUE(spot);
    EXPECT_EQ(spot->area, 9);
    // The colour comes from the picture, whose red is 50, and not from the map's value of 100.
    EXPECT_EQ(spot->r, 50);
    EXPECT_EQ(tracker.redPixels(), 9);
    // Bright and relative pixels and the colour shift belong to the comparison of two frames, so
    // they stay 0 while a map decides.
    EXPECT_EQ(tracker.brightPixels(), 0);
    EXPECT_EQ(tracker.relativePixels(), 0);
    EXPECT_EQ(tracker.globalColorShift(), (std::array<int, 3>{0, 0, 0}));

    // Back to colour mode: a new background.
    EXPECT_FALSE(tracker.detect(picture.frame(), defaultSearch()));
    EXPECT_EQ(tracker.lastReason(), "firstFrame");
}

TEST_F(LaserSpotTrackerEvidence, StrongerEnergyWinsBeyondFourFifths) {
    // Both components are 3 x 3, so only the strength of their evidence differs. The runner-up may
    // reach 0.8 of the best here, where spots found by colour are refused above 0.55.
    struct Case {
        std::uint8_t weaker;
        const char* reason;
    };
    // Scores go with the mean squared evidence: 178^2 / 200^2 = 0.792 leaves a
    // winner, 179^2 / 200^2 = 0.801 is too close.
    for (const Case c : {Case{100, "candidate"}, Case{178, "candidate"}, Case{179, "multipleSpots"}, Case{200, "multipleSpots"}}) {
        std::vector<std::uint8_t> map = empty;
        paintEvidence(map, 5, 5, 3, 3, 200);
        paintEvidence(map, 50, 30, 3, 3, c.weaker);
        LaserSpotTracker fresh;
        fresh.detect(picture.frame(), search(map));
        const auto spot = fresh.detect(picture.frame(), search(map));
        EXPECT_EQ(fresh.lastReason(), c.reason) << int(c.weaker);
        // Only the rows with a winner return a spot; it must be the stronger one, covering columns
        // 5 to 7.
        if (spot) {
            EXPECT_DOUBLE_EQ(spot->x, 6.5 / width);
        }
    }
}

struct LearnedCase {
    const char* name;
    int red, green, blue;  // picture colour under the evidence
    int minimumSignalArea;
    int minimumNeutralArea;
    bool relativeEvidence;
    const char* reason;
};

TEST_F(LaserSpotTrackerEvidence, LearnedBackgroundTests) {
    // A 2 x 3 component (area 6); strongRedDominance 60.
    const std::vector<LearnedCase> cases{
        {"weakly red and small", 120, 80, 80, 8, 12, false, "learnedBackgroundNoise"},
        {"weakly red at the signal area", 120, 80, 80, 6, 12, false, "candidate"},
        {"strongly red and small", 160, 80, 80, 8, 12, false, "candidate"},
        {"relative evidence skips the tests", 120, 80, 80, 8, 12, true, "candidate"},
        {"neutral: red 4 above green", 104, 100, 90, 4, 12, false, "neutralModelNoise"},
        {"red 5 above green is not neutral", 105, 100, 90, 4, 12, false, "candidate"},
        {"neutral at the neutral area", 104, 100, 90, 4, 6, false, "candidate"},
        {"neutral, relative evidence", 104, 100, 90, 4, 12, true, "candidate"},
    };
    // Two tests are at work. A lead of at most 4 is neutral and needs the neutral area: 6 is under
    // 12 but meets 6. A larger lead below 60 needs the signal area: 120 - 80 = 40 with area 6
    // fails at 8 and passes at 6, while 160 - 80 = 80 is strong and passes at any of these sizes.
    // A lead of 5 is weak too, but area 6 is above its signal limit of 4.
    for (const LearnedCase& c : cases) {
        std::vector<std::uint8_t> map = empty;
        paintEvidence(map, 20, 10, 2, 3, 90);
        TestFrame frame = darkRed();
        frame.fill(20, 10, 2, 3, c.red, c.green, c.blue);
        LaserSpotSearch s = search(map);
        s.relativeEvidence = c.relativeEvidence;
        s.minimumSignalArea = c.minimumSignalArea;
        s.strongRedDominance = 60;
        s.minimumNeutralArea = c.minimumNeutralArea;
        LaserSpotTracker fresh;
        // The first call only starts the tracker; the second gives the reason that is checked.
        fresh.detect(frame.frame(), s);
        fresh.detect(frame.frame(), s);
        EXPECT_EQ(fresh.lastReason(), c.reason) << c.name;
    }
}

TEST_F(LaserSpotTrackerEvidence, MapOfAnotherLengthIsTreatedAsAbsent) {
    TestFrame spot = darkRed();
    paintRed(spot, rectangle(20, 10, 3, 3));
    // One value short. If it were used, its 255 everywhere would mark the whole picture instead of
    // the 9 red pixels.
    const std::vector<std::uint8_t> shorter(width * height - 1, 255);
    EXPECT_FALSE(tracker.detect(picture.frame(), search(shorter)));
    EXPECT_EQ(tracker.lastReason(), "firstFrame");
    // Colour mode: the red spot is found, the all-255 map plays no part.
    const auto found = tracker.detect(spot.frame(), search(shorter));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->area, 9);
}

TEST_F(LaserSpotTrackerEvidence, ObserverSeesComponentsThatPassTheShapeTests) {
    std::vector<std::uint8_t> map = empty;
    paintEvidence(map, 20, 10, 2, 3, 90);  // passes, then fails the learned test
    paintEvidence(map, 40, 10, 1, 8, 90);  // fails the shape test: not observed
    TestFrame frame = darkRed();
    std::vector<LaserSpot> seen;
    // Keeps a copy of each component, so the checks below do not depend on how long the tracker's
    // own object lives.
    const auto observe = [&seen](const LaserSpot& s) { seen.push_back(s); };
    LaserSpotSearch s = search(map);
    // The 2 x 3 component has area 6, below this 8, and the dark picture's lead of 10 is below 60,
    // so it fails as background noise after it has been observed.
    s.minimumSignalArea = 8;
    s.strongRedDominance = 60;
    s.observeComponent = observe;
    tracker.detect(frame.frame(), s);
    EXPECT_TRUE(seen.empty());  // first frame
    EXPECT_FALSE(tracker.detect(frame.frame(), s));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].area, 6);
    // The 1 x 8 line is judged after the 2 x 3 block, so its word replaces
    // "learnedBackgroundNoise".
    EXPECT_EQ(tracker.lastReason(), "shapeOrArea");  // the last component's word
    // Taken before the shape test: the rejected line of 8 pixels counts, not the observed
    // component of 6.
    EXPECT_EQ(tracker.largestArea(), 8);
}

}  // namespace
}  // namespace tarvona
