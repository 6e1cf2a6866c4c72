/*
 * Checks how the formats a camera offers are reduced to a list of sizes and rates, best first, and
 * how a requested size and rate is turned into one format and a frame duration. Durations are
 * fractions of a second, so {1001, 30000} stands for 29.97 fps. A range names its shortest
 * duration first and its longest second.
 */
#include <gtest/gtest.h>

#include "host/camera/core/capture_format.h"

namespace tarvona::host {
namespace {

// One format with one discrete rate.
CaptureFormat at(int width, int height, std::int64_t fps, PixelFormat layout = PixelFormat::mjpeg) {
    // Using one period for both ends of the range makes the rate discrete.
    const FrameDuration period{1, fps};
    return {layout, 0, width, height, {{period, period}}};
}

TEST(CaptureFormatList, SortsByRateThenNearnessTo720p) {
    const auto listed = listedFormats({at(1920, 1080, 30), at(1280, 720, 60), at(1280, 720, 30)});
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0].label, "1280x720 @ 60 fps");
    EXPECT_EQ(listed[1].label, "1280x720 @ 30 fps");
    EXPECT_EQ(listed[2].label, "1920x1080 @ 30 fps");
    EXPECT_EQ(smoothnessScore(listed[1]), 30'000'000);
    // The score is a million per frame per second, less 1000 for each line away from 720 and 1 for
    // each column away from 1280: 1080 - 720 = 360 lines and 1920 - 1280 = 640 columns.
    EXPECT_EQ(smoothnessScore(listed[2]), 30'000'000 - 360'000 - 640);
}

TEST(CaptureFormatList, SmallHeightsPayAPenalty) {
    // 360 lines cost an extra 500,000 and 480 lines do not, though both are below 720.
    EXPECT_EQ(smoothnessScore({640, 360, 30, ""}), 30'000'000 - 360'000 - 640 - 500'000);
    EXPECT_EQ(smoothnessScore({640, 480, 30, ""}), 30'000'000 - 240'000 - 640);
    // A missing rate counts as 0.
    EXPECT_EQ(smoothnessScore({1280, 720, 0, ""}), 0);
}

TEST(CaptureFormatList, KeepsTheFirstOfEqualSizeAndRate) {
    // The YUYV and MJPEG formats of one size and rate are one entry; the rate of a
    // format is its best range, rounded.
    CaptureFormat twoRanges = at(1280, 720, 15, PixelFormat::yuyv);
    twoRanges.ranges.push_back({{1001, 30000}, {1001, 30000}});  // 29.97 rounds to 30
    const auto listed = listedFormats({twoRanges, at(1280, 720, 30), at(640, 480, 30)});
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0], (ListedFormat{1280, 720, 30, "1280x720 @ 30 fps"}));
    EXPECT_EQ(listed[1].label, "640x480 @ 30 fps");
}

TEST(CaptureFormatList, SkipsEmptySizesAndRatesBelowOne) {
    // A format without ranges has no rate to show and is left out, as is one with a zero side.
    CaptureFormat noRanges{PixelFormat::mjpeg, 0, 1280, 720, {}};
    CaptureFormat slow{PixelFormat::mjpeg, 0, 1280, 720, {{{3, 1}, {3, 1}}}};  // 0.33 fps rounds to 0
    EXPECT_TRUE(listedFormats({noRanges, slow, at(0, 720, 30), at(1280, 0, 30)}).empty());
}

TEST(CaptureChoice, AdmitsRatesWithinATenthAndClampsTheDuration) {
    // A range of 5 to 29.97 fps admits 30 and gives the range's shortest duration.
    const FrameRateRange range{{1001, 30000}, {1, 5}};
    // 30 fps is only 0.03 above the range, so it is admitted. Its period of 33.33 ms is shorter
    // than the camera's 33.37 ms, so the result is clamped to the latter.
    EXPECT_EQ(admittedDuration(range, 30), (FrameDuration{1001, 30000}));
    EXPECT_EQ(admittedDuration(range, 15), (FrameDuration{1, 15}));
    EXPECT_EQ(admittedDuration(range, 5), (FrameDuration{1, 5}));

    const FrameRateRange thirty{{1, 30}, {1, 30}};
    EXPECT_EQ(admittedDuration(thirty, 30), (FrameDuration{1, 30}));
    EXPECT_FALSE(admittedDuration(thirty, 31));
    EXPECT_FALSE(admittedDuration(thirty, 29));
    EXPECT_FALSE(admittedDuration(thirty, 0));

    // Ranges that are empty, reversed or not finite admit nothing.
    EXPECT_FALSE(admittedDuration({{0, 1}, {1, 30}}, 30));
    // Here the shortest duration, 1/30 s, is longer than the longest, 1/60 s.
    EXPECT_FALSE(admittedDuration({{1, 30}, {1, 60}}, 30));
    EXPECT_FALSE(admittedDuration({{1, 0}, {1, 0}}, 30));
}

TEST(CaptureChoice, TakesTheFirstFormatOfTheSizeThatAdmitsTheRate) {
    // Index 0 has the size but only 10 fps, index 1 has the rate but another size. Index 2 fits
    // both and wins over index 3, which fits too but comes later.
    const std::vector<CaptureFormat> formats{at(1280, 720, 10, PixelFormat::yuyv), at(1920, 1080, 30),
                                             at(1280, 720, 30), at(1280, 720, 30, PixelFormat::yuyv)};
    const auto choice = chooseCaptureFormat(formats, 1280, 720, 30);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->formatIndex, 2u);
    EXPECT_EQ(choice->duration, (FrameDuration{1, 30}));
    EXPECT_FALSE(chooseCaptureFormat(formats, 1280, 720, 31));
    EXPECT_FALSE(chooseCaptureFormat(formats, 800, 600, 30));
}

TEST(CaptureChoice, RateOfADuration) {
    EXPECT_EQ(rateOfDuration({1001, 30000}), 30);
    EXPECT_EQ(rateOfDuration({2, 5}), 3);  // 2.5 rounds away from zero
    // A zero on either side of the fraction gives the rate 0 instead of a division by zero.
    EXPECT_EQ(rateOfDuration({0, 1}), 0);
    EXPECT_EQ(rateOfDuration({1, 0}), 0);
}

}  // namespace
}  // namespace tarvona::host
