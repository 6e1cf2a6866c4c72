/*
 * Checks how a history of stored sessions becomes the rival's seconds per plate. Small helpers
 * build runs that differ from a clean six-hit duel in one respect, and a table pairs each history
 * with the expected interval. The expected values spell out the rule: take the median pace of the
 * usable duels, multiply it by 1.03, hold it between 0.5 and 2.5, and fall back to 1.1 when no
 * duel is usable.
 */
#include "app/sport_scenes/core/adaptive_rival.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace tarvona {
namespace {

using Sessions = std::vector<std::shared_ptr<const ArenaSession>>;

// How a stored run differs from a clean duel won with six hits.
struct RunShape {
    double duration;
    int hits = 6;
    std::string status = "complete";
    bool demoShot = false;
    std::string sceneName = "Pojedynek sportowy";
};

std::shared_ptr<const ArenaSession> run(const RunShape& shape) {
    std::vector<ArenaShot> shots;
    for (int i = 0; i < shape.hits; ++i) {
        // Shots stay half a second apart whatever the duration, so the expected pace can only come
        // from the duration.
        shots.push_back({.number = i + 1, .time = i * 0.5, .target = i, .source = "mouse"});
    }
    // The extra shot has no target, so the run still has its six hits and differs by the shot's
    // source alone.
    if (shape.demoShot) shots.push_back({.number = shape.hits + 1, .time = 4, .target = {}, .source = "demo"});
    static int runs = 0;
    return std::make_shared<const ArenaSession>(ArenaSession::Fields{.id = "run_" + std::to_string(++runs),
                                                                     .sceneName = shape.sceneName,
                                                                     .scoringMode = "duel",
                                                                     .goalCount = 6,
                                                                     .status = shape.status,
                                                                     .duration = shape.duration,
                                                                     .shots = shots});
}

// Clean duels of the given seconds per plate, newest first.
Sessions duels(const std::vector<double>& perPlate) {
    Sessions list;
    // Six plates a duel, so a pace of 1.4 is stored as 8.4 s.
    for (double value : perPlate) list.push_back(run({.duration = value * 6}));
    return list;
}

// The first list stays in front and so counts as the newer one.
Sessions operator+(Sessions first, const Sessions& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

struct Case {
    const char* name;
    Sessions sessions;
    double interval;
};

TEST(AdaptiveRivalInterval, TakesTheMedianPaceOfTheNewestCleanDuels) {
    // NaN fails every ordered comparison, so a plain test for a duration of zero or less would let
    // it through.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // For the even count the paces sort to 1.0, 1.2, 1.4, 1.6; the third is taken, giving 1.442.
    const Case cases[] = {
        {"no history", {}, 1.1},
        {"no duel", {run({.duration = 6, .sceneName = "Texas Star"})}, 1.1},
        {"30, 36 and 42 s: 6 s a plate, clamped", {run({.duration = 30}), run({.duration = 36}), run({.duration = 42})},
         2.5},
        {"too fast a shooter, clamped", duels({0.3}), 0.5},
        {"an even count takes the upper middle", duels({1.6, 1.0, 1.4, 1.2}), 1.4 * 1.03},
        // Each ignored duel would move the median to 2.0 s if it counted.
        {"five hits, interrupted, a demonstration shot",
         {run({.duration = 12, .hits = 5}), run({.duration = 12, .status = "interrupted"}),
          run({.duration = 12, .demoShot = true}), run({.duration = 6})},
         1.03},
        // Counted, the two older duels would move the median from 2.0 to 1.0 s.
        {"only the ten newest", duels({2, 2, 2, 2, 2, 1, 1, 1, 1, 1}) + duels({1, 1}), 2.0 * 1.03},
        {"zero and endless durations", {run({.duration = 0}), run({.duration = nan}), run({.duration = infinity}),
                                        run({.duration = 6})},
         1.03},
        {"only unusable durations", {run({.duration = 0}), run({.duration = -6})}, 1.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(adaptiveRivalInterval(c.sessions), c.interval, 1e-12);
    }
}

}  // namespace
}  // namespace tarvona
