/*
 * Feeds small synthetic pictures to a guard under a manual clock and asks whether a light spot at
 * a relative point may count as a hit. The guard compares the recent frames in a 5 × 5 window
 * around the point and refuses when the displayed scene itself could explain the spot. It needs a
 * fresh reference first; without one, the automatic-model flag decides. An answer leaves a reason
 * and pixel statistics behind, so the tests read those right after the call they belong to.
 */
#include "app/calibration/core/scene_light_guard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/scheduler.h"

namespace tarvona {
namespace {

// A small RGBA picture, every pixel the same colour until set otherwise.
struct Picture {
    int width = 20;
    int height = 10;
    std::vector<std::uint8_t> bytes;

    // The byte count uses the parameters, four bytes per pixel, so the buffer has its full size
    // before the loops write to it.
    Picture(int r, int g, int b, int w = 20, int h = 10) : width(w), height(h), bytes(std::size_t(w) * h * 4) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) set(x, y, r, g, b);
    }
    Picture& set(int x, int y, int r, int g, int b) {
        std::uint8_t* p = bytes.data() + (std::size_t(y) * width + x) * 4;
        p[0] = std::uint8_t(r), p[1] = std::uint8_t(g), p[2] = std::uint8_t(b), p[3] = 255;
        return *this;
    }
    // Hands out a copy, so changing the picture later cannot alter a frame already given to the
    // guard.
    auto shared() const { return std::make_shared<const std::vector<std::uint8_t>>(bytes); }
};

class SceneLightGuardTest : public ::testing::Test {
protected:
    // Must stay above the guard, whose time function reads this clock: members are built in order
    // and destroyed in reverse.
    ManualScheduler clock;
    SceneLightGuard guard{[this] { return clock.now(); }};

    // The clock moves only forward. A later feed in the same test must therefore not end earlier
    // than the one before it.
    void moveTo(std::int64_t ms) {
        ASSERT_GE(ms, guard.now());
        clock.advance(std::chrono::milliseconds(ms - guard.now()));
    }
    void add(const Picture& picture, std::int64_t time) {
        guard.add(picture.shared(), picture.width, picture.height, time);
    }
    // Frames at 0, step, 2·step, … alternating between the pictures; the clock
    // stands at the last frame's time.
    void feed(const std::vector<Picture>& pictures, int frames, std::int64_t step = 80) {
        for (int i = 0; i < frames; ++i) add(pictures[i % pictures.size()], i * step);
        moveTo((frames - 1) * step);
    }
    bool allowsCentre(bool automaticModel = false, SpotColour spot = {}, int limit = 9) {
        return guard.allows(0.5, 0.5, automaticModel, spot, limit);
    }
};

const Picture grey(100, 100, 100);

TEST_F(SceneLightGuardTest, StartsWaitingForAReference) {
    EXPECT_EQ(guard.lastReason(), "Oczekiwanie na obraz odniesienia");
    EXPECT_TRUE(guard.lastStatistics().empty());
}

// A usable reference has at least three frames, spans 160 ms and has a newest frame at most 200 ms
// old. The first three cases each break one of these conditions and keep the other two.
TEST(SceneLightGuardFreshness, WithoutAFreshReferenceTheAutomaticModelDecides) {
    struct Case {
        const char* name;
        std::vector<std::int64_t> times;
        std::int64_t now;
        bool fresh;
    };
    const Case cases[] = {
        {"two frames only", {0, 160}, 160, false},
        {"newest frame 201 ms old", {0, 80, 160}, 361, false},
        {"frames only 150 ms apart", {0, 75, 150}, 150, false},
        {"3 frames over 160 ms, newest 200 ms old", {0, 80, 160}, 360, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManualScheduler clock;
        SceneLightGuard guard([&] { return clock.now(); });
        for (std::int64_t t : c.times) guard.add(grey.shared(), grey.width, grey.height, t);
        clock.advance(std::chrono::milliseconds(c.now));
        for (bool automatic : {false, true}) {
            const bool allowed = guard.allows(0.5, 0.5, automatic, {}, 9);
            if (c.fresh) {
                EXPECT_TRUE(allowed);
                EXPECT_EQ(guard.lastReason(), "");
                EXPECT_EQ(guard.lastStatistics()["referenceAgeMs"], 200);
            } else {
                // The reason is set even when the automatic model lets the hit through, and the
                // statistics stay empty because no pixels were compared.
                EXPECT_EQ(allowed, automatic);
                EXPECT_EQ(guard.lastReason(), "Brak aktualnego obrazu odniesienia");
                EXPECT_TRUE(guard.lastStatistics().empty());
            }
        }
    }
}

// Age is measured against the time of the added frame: the clock stays at 0 throughout. Two frames
// with the same time are both kept.
TEST_F(SceneLightGuardTest, KeepsTheFramesOfTheLast350Milliseconds) {
    add(grey, 1000);
    add(grey, 1001);
    add(grey, 1351);  // the frame at 1000 is 351 ms older and leaves
    EXPECT_EQ(guard.frameCount(), 2u);
    add(grey, 1351);  // the frame at 1001 is exactly 350 ms older and stays
    EXPECT_EQ(guard.frameCount(), 3u);
}

TEST_F(SceneLightGuardTest, AnInvalidFrameEmptiesTheListAndAnotherSizeReplacesIt) {
    feed({grey}, 3);
    // One byte short of 20 × 10 × 4. The list is refilled before the later size checks, so a count
    // of zero proves that the bad frame emptied it.
    auto shortBuffer = std::make_shared<const std::vector<std::uint8_t>>(20 * 10 * 4 - 1);
    guard.add(shortBuffer, 20, 10, 300);
    EXPECT_EQ(guard.frameCount(), 0u);
    for (auto [w, h] : {std::pair{0, 10}, {20, -1}}) {
        feed({grey}, 3);
        guard.add(grey.shared(), w, h, 300);
        EXPECT_EQ(guard.frameCount(), 0u);
    }
    guard.add(nullptr, 20, 10, 300);
    EXPECT_EQ(guard.frameCount(), 0u);

    feed({grey}, 3);
    // Frames of different sizes cannot be compared pixel by pixel, so the new size starts a list
    // of its own.
    add(Picture(100, 100, 100, 10, 10), 200);
    EXPECT_EQ(guard.frameCount(), 1u);
    EXPECT_EQ(guard.frameWidth(), 10);
}

// The range is the largest minus the smallest value of a pixel over the frames, and the excess is
// red minus the larger of green and blue. For 131, 113, 100 the excess is 18, against 0 for grey.
// Red needs ranges above 30 and 18, subtle red above 20 and 8. White needs each channel to range
// over more than 30 and peak above 180. The picture is uniform, so a count is either 0 or the full
// 25.
TEST_F(SceneLightGuardTest, CountsRedSubtleRedAndWhiteChangeOverTime) {
    struct Case {
        int r, g, b;  // the flashing colour over grey 100
        int red, subtle, white;
    };
    const Case cases[] = {
        {131, 100, 100, 25, 25, 0},  // red range 31, excess range 31
        {130, 100, 100, 0, 25, 0},   // red range 30 is not above 30
        {131, 113, 100, 0, 25, 0},   // excess range 18 is not above 18
        {121, 112, 100, 0, 25, 0},   // red range 21, excess range 9
        {120, 100, 100, 0, 0, 0},    // red range 20 is not above 20
        {121, 113, 100, 0, 0, 0},    // excess range 8 is not above 8
        {181, 181, 181, 0, 0, 25},   // all ranges 81, all maxima above 180
        {180, 181, 181, 0, 0, 0},    // red maximum 180 is not above 180
        {181, 181, 130, 0, 0, 0},    // blue range 30 is not above 30
        {230, 200, 200, 25, 25, 25}, // one pixel can count in every class
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.r << "," << c.g << "," << c.b);
        // The frame times restart at 0 for each colour, so frames of the previous colour must be
        // gone or they would widen the ranges.
        guard.clear();
        feed({grey, Picture(c.r, c.g, c.b)}, 3);
        // The verdict is ignored. With 25 red pixels this call refuses, yet the white count is
        // still filled in, so counting does not stop at the first reason to refuse.
        guard.allows(0.5, 0.5, false, {}, 25);
        const Json& statistics = guard.lastStatistics();
        EXPECT_EQ(statistics["redPixels"], c.red);
        EXPECT_EQ(statistics["subtleRedPixels"], c.subtle);
        EXPECT_EQ(statistics["whitePixels"], c.white);
        EXPECT_EQ(statistics["referenceFrames"], 3);
    }
}

// Red in the scene is no reason to refuse by itself. Over four identical frames the ranges are 0,
// so even a red spot passes with the automatic model on.
TEST_F(SceneLightGuardTest, AStaticPictureExplainsNothing) {
    feed({Picture(250, 0, 0)}, 4);
    EXPECT_TRUE(allowsCentre(true, {200, 10, 10}));
    EXPECT_EQ(guard.lastReason(), "");
    EXPECT_EQ(guard.lastStatistics(),
              Json({{"redPixels", 0}, {"subtleRedPixels", 0}, {"whitePixels", 0}, {"referenceFrames", 4},
                    {"referenceAgeMs", 0}}));
}

// Red flashes on the first k pixels of the 5 × 5 window around the centre (10, 5).
Picture redFlashIn(int k) {
    Picture flash = grey;
    // Fills the window row by row from (8, 3): k = 9 gives the whole of row 3 and four pixels of
    // row 4.
    for (int i = 0; i < k; ++i) flash.set(8 + i % 5, 3 + i / 5, 200, 100, 100);
    return flash;
}

TEST_F(SceneLightGuardTest, RedFlashLimitIsClampedTo3To25) {
    struct Case {
        int redPixels, limit;
        bool allowed;
    };
    // Reaching the limit refuses. Limit 1 acts as 3 and limit 40 as 25, so a window that flashes
    // red completely is refused however high the limit is set.
    const Case cases[] = {{2, 1, true}, {3, 1, false}, {8, 9, true}, {9, 9, false}, {24, 40, true}, {25, 40, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.redPixels << " red, limit " << c.limit);
        guard.clear();
        feed({grey, redFlashIn(c.redPixels)}, 3);
        EXPECT_EQ(allowsCentre(false, {}, c.limit), c.allowed);
        EXPECT_EQ(guard.lastReason(), c.allowed ? "" : "Odrzucono czerwony błysk wyświetlanej sceny");
    }
}

// Three white pixels are present throughout, so the spot colour decides. 200, 198, 205 is whitish:
// red is at most 4 above the larger of green and blue, and those two are 7 apart. A spot with a
// missing channel is not treated as whitish.
TEST_F(SceneLightGuardTest, BrightFlashRefusesWhitishSpots) {
    Picture flash = grey;
    for (int x = 9; x <= 11; ++x) flash.set(x, 5, 230, 230, 230);  // 3 white pixels, no red change
    feed({grey, flash}, 3);
    EXPECT_FALSE(allowsCentre(false, {200, 198, 205}));
    EXPECT_EQ(guard.lastReason(), "Odrzucono jasny błysk wyświetlanej sceny");
    EXPECT_TRUE(allowsCentre(false, {210, 198, 205}));  // 210 > 205 + 4
    EXPECT_EQ(guard.lastReason(), "");
    EXPECT_TRUE(allowsCentre(false, {200, 190, 205}));  // green and blue 15 apart
    EXPECT_TRUE(allowsCentre(false, {std::nullopt, 198, 205}));
    EXPECT_TRUE(allowsCentre(false, {}));
    // Host values out of 0..255 are compared without overflow.
    EXPECT_TRUE(allowsCentre(false, {0, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}));
}

TEST_F(SceneLightGuardTest, MovingRedDetailRefusesOnlyTheAutomaticModel) {
    Picture detail = grey;
    // Over grey this gives a red range of 25 and an excess range of 15: enough for subtle red, too
    // little for full red.
    for (int x = 9; x <= 11; ++x) detail.set(x, 5, 125, 110, 100);  // 3 subtle red pixels
    feed({grey, detail}, 3);
    EXPECT_FALSE(allowsCentre(true));
    EXPECT_EQ(guard.lastReason(), "Odrzucono ruchomy czerwony detal wyświetlanej sceny");
    EXPECT_TRUE(allowsCentre(false));
    EXPECT_EQ(guard.lastReason(), "");
}

// 1.0 × 20 would be column 20, one past the end, so column 19 is used. The window is clipped to
// columns 17 to 19 and meets the red column in five rows.
TEST_F(SceneLightGuardTest, PointsOnTheEdgesUseTheLastColumnAndRow) {
    Picture lastColumn = grey;
    for (int y = 0; y < 10; ++y) lastColumn.set(19, y, 200, 100, 100);
    feed({grey, lastColumn}, 3);
    EXPECT_FALSE(guard.allows(1.0, 0.5, false, {}, 3));
    EXPECT_EQ(guard.lastStatistics()["redPixels"], 5);
    EXPECT_TRUE(guard.allows(0.5, 0.5, false, {}, 3));

    guard.clear();
    feed({grey, Picture(200, 100, 100)}, 3);
    guard.allows(0.0, 0.0, false, {}, 3);
    EXPECT_EQ(guard.lastStatistics()["redPixels"], 9);  // a 3 × 3 window in the corner
    guard.allows(1.0, 1.0, false, {}, 3);
    EXPECT_EQ(guard.lastStatistics()["redPixels"], 9);
}

TEST_F(SceneLightGuardTest, PointsOutsideThePictureAreRefusedSilently) {
    feed({grey, Picture(200, 100, 100)}, 3);
    // Leaves a reason and filled statistics behind. The calls below must keep that reason but
    // empty the statistics, and they refuse although the automatic model is on.
    allowsCentre();
    const std::string reason = guard.lastReason();
    for (auto [x, y] : {std::pair{-0.01, 0.5}, {1.01, 0.5}, {0.5, std::nan("")},
                        {std::numeric_limits<double>::infinity(), 0.5}}) {
        EXPECT_FALSE(guard.allows(x, y, true, {}, 9));
        EXPECT_EQ(guard.lastReason(), reason);
        EXPECT_TRUE(guard.lastStatistics().empty());
    }
}

TEST(SceneLightGuardClock, CountsWholeMillisecondsSinceCreation) {
    ManualScheduler clock;
    SceneLightGuard guard([&] { return clock.now(); });
    EXPECT_EQ(guard.now(), 0);
    clock.advance(std::chrono::milliseconds(1234));
    EXPECT_EQ(guard.now(), 1234);
}

}  // namespace
}  // namespace tarvona
