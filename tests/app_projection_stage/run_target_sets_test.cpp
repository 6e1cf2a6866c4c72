/*
 * Checks which stage targets are shown at a given moment and which ones a reactive run begins
 * with. The visibility tests fill a RunTargetState by hand, pass it with a target list and an
 * elapsed time to visibleTargetIndexesForElapsed, and compare the returned indexes in order. The
 * last test turns lists of type indexes into targets and checks initialReactiveTargets beside
 * targetIndexIsHardObstacle, the rule for which targets may be presented first. Each test builds
 * its own targets and state, so the order of the tests does not matter.
 */
#include <gtest/gtest.h>

#include "app/stage/core/run_target_sets.h"
#include "tests/app_projection_stage/stage_fixture.h"

namespace tarvona::testing {
namespace {

// Three targets: 0 shown from 0 to 2 s, 1 from 1 to 5 s, 2 from 10 to 11 s.
std::vector<StageTargetInstance> timedTargets() {
    // The windows of targets 0 and 1 overlap from 1 to 2 s and nothing is up between 5 and 10 s,
    // so this one list offers moments with two targets, with one and with none.
    std::vector<StageTargetInstance> targets(3);
    targets[0].appearAtSeconds = 0;
    targets[0].exposureSeconds = 2;
    targets[1].appearAtSeconds = 1;
    targets[1].exposureSeconds = 4;
    targets[2].appearAtSeconds = 10;
    targets[2].exposureSeconds = 1;
    return targets;
}

TEST(RunTargetSets, TheVisibleSetFollowsTheModeTheTimeWindowsAndTheRunState) {
    struct Case {
        const char* name;
        std::string mode;
        bool timed;
        bool autoRepeat;
        bool armed;
        bool live;
        std::set<int> cleared;
        std::set<int> active;
        bool hasShots;
        double t;
        std::vector<int> visible;
    };
    // Rows are positional, so a field put into the middle of Case shifts the values of all rows. A
    // window includes its end: target 0 ends at 0 + 2 = 2 s and is still expected at t = 2. When
    // an idle stage would show nothing, target 0 stands in, unless it is cleared or, in a
    // sequence, shots have already been fired.
    const std::vector<Case> cases = {
        {"auto-repeat before a run", "standard", false, true, false, false, {}, {}, false, 0, {0}},
        {"auto-repeat starting or in a break", "standard", false, true, true, false, {}, {}, false, 0, {}},
        {"auto-repeat live", "standard", false, true, true, true, {1}, {}, false, 0, {0, 2}},
        {"standard timed, windows at 1.5 s", "standard", true, false, true, true, {}, {}, false, 1.5, {0, 1}},
        {"standard timed, window edges", "standard", true, false, true, true, {}, {}, false, 2, {0, 1}},
        {"standard timed, cleared", "standard", true, false, true, true, {1}, {}, false, 1.5, {0}},
        {"standard timed, none up, armed", "standard", true, false, true, true, {}, {}, false, 7, {}},
        {"standard timed, none up, idle", "standard", true, false, false, false, {}, {}, false, 7, {0}},
        {"standard, all but cleared", "standard", false, false, true, true, {0, 2}, {}, false, 50, {1}},
        {"standard, all cleared, idle", "standard", false, false, false, false, {0, 1, 2}, {}, false, 0, {}},
        {"hide on hit, all but cleared", "hideOnHit", false, false, true, true, {1}, {}, true, 50, {0, 2}},
        {"hide on hit timed", "hideOnHit", true, false, true, true, {}, {}, false, 10.5, {2}},
        {"hide on hit, nothing, idle", "hideOnHit", true, false, false, false, {}, {}, false, 7, {0}},
        {"sequence, the active target", "sequence", false, false, true, true, {}, {2}, true, 0, {2}},
        {"sequence ignores windows", "sequence", true, false, true, true, {}, {2}, true, 0, {2}},
        {"sequence, active but cleared", "sequence", false, false, true, true, {2}, {2}, true, 0, {}},
        {"sequence, outside the list", "stopOnNoShoot", false, false, true, true, {}, {5, -1}, false, 0, {}},
        {"sequence, idle without shots", "sequence", false, false, false, false, {}, {}, false, 0, {0}},
        {"sequence, idle after shots", "sequence", false, false, false, false, {}, {}, true, 0, {}},
    };
    const auto targets = timedTargets();
    for (const Case& c : cases) {
        RunTargetState state;
        state.reactionMode = c.mode;
        state.timedTargets = c.timed;
        state.autoRepeat = c.autoRepeat;
        // Armed without live is the state of a run that is starting or in a break, so the two
        // flags are set separately.
        state.running = c.armed;
        state.live = c.live;
        state.clearedTargets = c.cleared;
        state.activeReactiveTargets = c.active;
        state.hasShots = c.hasShots;
        EXPECT_EQ(visibleTargetIndexesForElapsed(state, targets, c.t), c.visible) << c.name;
    }
}

TEST(RunTargetSets, AnEmptyTargetListShowsNothingInAnyMode) {
    for (const std::string mode : {"standard", "hideOnHit", "sequence", "stopOnNoShoot"}) {
        for (const bool timed : {false, true}) {
            for (const bool autoRepeat : {false, true}) {
                RunTargetState state;
                state.reactionMode = mode;
                state.timedTargets = timed;
                state.autoRepeat = autoRepeat;
                // An idle stage may fall back to target 0, but an empty list has no index 0, so
                // the fallback must give nothing here.
                EXPECT_TRUE(visibleTargetIndexesForElapsed(state, {}, 0).empty()) << mode << timed << autoRepeat;
            }
        }
    }
}

TEST(RunTargetSets, TheFirstPresentedTargetIsTheFirstThatIsNoHardObstacle) {
    const std::vector<TargetTypeDefinition> types(builtInTargetTypes().begin(), builtInTargetTypes().end());
    const auto targetsOf = [](std::vector<std::int64_t> typeIndexes) {
        std::vector<StageTargetInstance> targets;
        for (const auto type : typeIndexes) targets.push_back(placedTarget(type, {0.5, 0.5}));
        return targets;
    };
    struct Case {
        std::string mode;
        std::vector<std::int64_t> types;
        std::set<int> initial;
    };
    // Standard mode starts with no reactive target and hideOnHit with all of them, obstacles
    // included. The other modes take one: obstacle, obstacle, steel gives index 2. If the list
    // holds only obstacles, index 0 is used all the same, and an empty list gives an empty set.
    for (const Case& c : {
             Case{"standard", {ipscType, steelType}, {}},
             Case{"hideOnHit", {obstacleType, ipscType, steelType}, {0, 1, 2}},
             Case{"sequence", {obstacleType, obstacleType, steelType, ipscType}, {2}},
             Case{"stopOnNoShoot", {ipscType, obstacleType}, {0}},
             Case{"sequence", {obstacleType, obstacleType}, {0}},
             Case{"sequence", {}, {}},
             Case{"hideOnHit", {}, {}},
         }) {
        EXPECT_EQ(initialReactiveTargets(c.mode, targetsOf(c.types), types), c.initial)
            << c.mode << " over " << c.types.size() << " targets";
    }

    const auto mixed = targetsOf({ipscType, obstacleType, 99});
    EXPECT_FALSE(targetIndexIsHardObstacle(0, mixed, types));
    EXPECT_TRUE(targetIndexIsHardObstacle(1, mixed, types));
    EXPECT_FALSE(targetIndexIsHardObstacle(2, mixed, types));  // type 99 acts as the last type, no obstacle
    // Indexes past either end of the list count as hard obstacles, so a search that skips
    // obstacles skips them too.
    EXPECT_TRUE(targetIndexIsHardObstacle(3, mixed, types));
    EXPECT_TRUE(targetIndexIsHardObstacle(-1, mixed, types));
}

}  // namespace
}  // namespace tarvona::testing
