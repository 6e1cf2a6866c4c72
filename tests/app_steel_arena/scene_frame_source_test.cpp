/*
 * Checks the two sources of frames: one that runs on a real timer at a given refresh rate, and one
 * that tests step by hand. Both report the time elapsed since they were started, and neither
 * delivers anything after it is disposed.
 */
#include "app/scene/scene_frame_source.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <vector>

#include "tests/support/test_support.h"

namespace tarvona {
namespace {

using namespace std::chrono_literals;

// The interval is rounded to whole microseconds: 1/60 s gives 16667 and 1/144 s gives 6944. A rate
// of 1e9 would round to zero, and NaN fails ordinary comparisons, so both need the fallback.
TEST(TimerFrameSource, FramesFollowTheRefreshRateAndAnUnusableRateCountsAsSixty) {
    struct Case {
        double rate;
        std::chrono::microseconds interval;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Case c : {Case{60, 16667us}, Case{144, 6944us}, Case{0, 16667us}, Case{nan, 16667us},
                         Case{-30, 16667us}, Case{1e9, 16667us}}) {
        EXPECT_EQ(TimerFrameSource(c.rate).interval(), c.interval) << c.rate;
    }
}

TEST(TimerFrameSource, ReportsGrowingElapsedTimeUntilDisposed) {
    TimerFrameSource source(240);
    std::vector<std::chrono::microseconds> frames;
    source.start([&](std::chrono::microseconds elapsed) { frames.push_back(elapsed); });
    ASSERT_TRUE(testing::pumpEventsUntil([&] { return frames.size() >= 3; }));
    for (std::size_t i = 1; i < frames.size(); ++i) EXPECT_GT(frames[i], frames[i - 1]);

    source.dispose();
    // Counted after disposal, so a frame still queued would show up once the events are drained.
    const std::size_t delivered = frames.size();
    testing::drainEvents();
    EXPECT_EQ(frames.size(), delivered);
}

TEST(SteppedFrameSource, DeliversTheSumOfItsStepsOnlyWhileStarted) {
    SteppedFrameSource source;
    std::vector<std::chrono::microseconds> frames;
    // Steps before the start are neither delivered nor added, so the sums are 16 and 16 + 20 = 36
    // ms.
    source.step(1s);
    source.start([&](std::chrono::microseconds elapsed) { frames.push_back(elapsed); });
    source.step(16ms);
    source.step(20ms);
    source.dispose();
    source.step(16ms);
    EXPECT_EQ(frames, (std::vector<std::chrono::microseconds>{16ms, 36ms}));
}

}  // namespace
}  // namespace tarvona
