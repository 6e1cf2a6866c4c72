/*
 * Drives the gate with hand-picked millisecond times, so the refractory rule is checked without a
 * real clock. A hit passes when its guard flag is true and more than the gap has gone by since the
 * last accepted hit.
 */
#include "app/calibration/core/laser_refractory_gate.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvona {
namespace {

TEST(LaserRefractoryGate, RefusesHitsWithinTheGapIncludingItsEnd) {
    LaserRefractoryGate gate;
    EXPECT_TRUE(gate.accept(true, 0, 60));
    EXPECT_FALSE(gate.accept(true, 50, 60));
    EXPECT_FALSE(gate.accept(true, 60, 60));
    // 61 passes although 50 and 60 were refused just before: a refused hit does not restart the
    // gap.
    EXPECT_TRUE(gate.accept(true, 61, 60));
    EXPECT_EQ(gate.lastAcceptedMs(), 61);
}

TEST(LaserRefractoryGate, HitsRefusedByTheGuardLeaveTheGapAlone) {
    LaserRefractoryGate gate;
    EXPECT_FALSE(gate.accept(false, 0, 60));
    EXPECT_FALSE(gate.lastAcceptedMs().has_value());
    EXPECT_TRUE(gate.accept(true, 0, 60));
    EXPECT_FALSE(gate.accept(false, 30, 60));
    // 61 is already past the gap, so the false flag alone refuses it and the same time can still
    // be accepted below.
    EXPECT_FALSE(gate.accept(false, 61, 60));
    EXPECT_EQ(gate.lastAcceptedMs(), 0);
    EXPECT_TRUE(gate.accept(true, 61, 60));
}

TEST(LaserRefractoryGate, ASteadyStreamIsAcceptedOncePerGap) {
    LaserRefractoryGate gate;
    std::vector<std::int64_t> accepted;
    for (std::int64_t t = 0; t <= 200; t += 10) {
        if (gate.accept(true, t, 60)) accepted.push_back(t);
    }
    EXPECT_EQ(accepted, (std::vector<std::int64_t>{0, 70, 140}));
}

// The gap is held to 40..10000 ms, and NaN or infinity becomes 160. -5 is finite, so it is clamped
// to 40.
TEST(LaserRefractoryGate, GapIsClampedAndFallsBackWhenNotFinite) {
    struct Case {
        double minGapMs;
        std::int64_t effective;
    };
    for (const Case& c : {Case{10, 40}, Case{20000, 10000}, Case{std::nan(""), 160}, Case{INFINITY, 160},
                          Case{-5, 40}}) {
        SCOPED_TRACE(c.minGapMs);
        LaserRefractoryGate gate;
        EXPECT_TRUE(gate.accept(true, 1000, c.minGapMs));
        EXPECT_FALSE(gate.accept(true, 1000 + c.effective, c.minGapMs));
        EXPECT_TRUE(gate.accept(true, 1001 + c.effective, c.minGapMs));
    }
}

}  // namespace
}  // namespace tarvona
