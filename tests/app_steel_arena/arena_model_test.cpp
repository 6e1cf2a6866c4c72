/*
 * Drives ArenaModel through whole runs and compares its state with worked-out numbers. A run
 * begins with reset, time moves only through advance, and shoot or shootObserved is accepted once
 * the ready delay of 1.5 s has passed; snapshot then turns the state into an ArenaSession. Two
 * time scales appear: clock, hitTimes, effects and finishedAt are on the model's clock, while shot
 * times and elapsed count from the end of the ready delay. Both the returned plate and the shots
 * list are checked, since a recorded miss and a refused shot return the same empty value.
 */
#include "app/scene/arena_model.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

namespace tarvona {
namespace {

// NaN fails every ordered comparison, so it slips past simple range checks; the tests pass it in
// as a latency, a scale and a time step.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// A model in a 1000 × 800 scene (plate radius 48) that counts its notifications.
class ArenaModelTest : public ::testing::Test {
protected:
    ArenaModelTest() {
        QObject::connect(&model, &ArenaModel::changed, [this] { ++notifications; });
    }

    // A training run that does not wait for the signal, ready after `seconds`.
    void startTraining(double seconds = 1.6) {
        // The seconds include the ready delay: the default 1.6 leaves 0.1 s of run time, and 3.0
        // leaves 1.5 s.
        model.reset({.demonstration = false});
        model.advance(size, seconds);
    }
    // Aims at the plate's present centre, so it also hits while the plates sway. An empty result
    // means either a miss or a shot that was not accepted.
    std::optional<int> shootAt(int plate, ArenaShotOptions options = {}) {
        return model.shoot(model.center(plate, size), size, options);
    }

    const Size size{1000, 800};
    ArenaModel model;
    int notifications = 0;
};

TEST_F(ArenaModelTest, StartsAsTheDemonstrationOfSixPlates) {
    EXPECT_TRUE(model.demonstration);
    EXPECT_FALSE(model.motion);
    EXPECT_EQ(model.readyDelay, 1.5);
    EXPECT_EQ(model.targetScale, 1.0);
    EXPECT_EQ(model.sceneName(), "Steel Arena");
    EXPECT_EQ(model.scoringMode(), "hit");
    EXPECT_EQ(model.goalCount(), 6);
    EXPECT_EQ(model.modeLabel(), "Statyczne");
    EXPECT_EQ(model.hudLabel(), "Strzały / cele");
    EXPECT_EQ(model.progressLabel(), "CELE");
    EXPECT_EQ(model.progressGoalLabel(), "/ 6");
    EXPECT_FALSE(model.continuousProgress());
    EXPECT_TRUE(isValidArenaSessionId(model.sessionId));
}

TEST_F(ArenaModelTest, PlatesStandInTwoRowsAndSwayInMotion) {
    // The centres are 130 apart horizontally. Even plates stand at height 388 and odd ones at 348,
    // which makes the two rows.
    const double xs[] = {175, 305, 435, 565, 695, 825};
    for (int i = 0; i < ArenaModel::plateCount; ++i) {
        const Point c = model.center(i, size);
        EXPECT_NEAR(c.x, xs[i], 1e-9) << i;
        EXPECT_NEAR(c.y, i % 2 == 0 ? 388 : 348, 1e-9) << i;
    }
    EXPECT_DOUBLE_EQ(model.radius(size), 48);
    // Only the height differs from the fixture's scene, so the radius depends on it and not on the
    // width alone.
    EXPECT_DOUBLE_EQ(model.radius({1000, 500}), 36.5);

    model.reset({.motion = true});
    model.advance(size, 0.5);
    // The sway has amplitude 18 and a phase that shifts by 0.8 per plate. For plate 3 at 0.5 s the
    // angle is 0.825 + 2.4 = 3.225, which moves the centre from 565 to about 563.5.
    EXPECT_NEAR(model.center(3, size).x, 565 + 18 * std::sin(1.65 * 0.5 + 0.8 * 3), 1e-9);
    EXPECT_EQ(model.modeLabel(), "Wahadło");
}

TEST_F(ArenaModelTest, PlatesRiseOneAfterAnotherAndFallWhenHit) {
    model.reset({.demonstration = false});
    EXPECT_EQ(model.reveal(0), 0.0);
    // A plate rises for 0.65 s and starts 0.09 s after the one before it. At 0.505 s plate 2 has
    // been rising for 0.505 - 0.18 = 0.325 s, which is half, and plate 5 for 0.505 - 0.45 = 0.055
    // s.
    model.advance(size, 0.505);
    EXPECT_NEAR(model.reveal(0), 0.505 / 0.65, 1e-9);
    EXPECT_NEAR(model.reveal(2), 0.5, 1e-9);
    EXPECT_NEAR(model.reveal(5), 0.055 / 0.65, 1e-9);
    model.advance(size, 1.2);
    ASSERT_EQ(shootAt(1), 1);
    EXPECT_EQ(model.fall(1), 0.0);
    // Falling also takes 0.65 s, counted from the hit, so 0.325 s is halfway. After that the value
    // stays at 1.0.
    model.advance(size, 0.325);
    EXPECT_NEAR(model.fall(1), 0.5, 1e-9);
    EXPECT_EQ(model.fall(0), 0.0);
    model.advance(size, 1);
    EXPECT_EQ(model.fall(1), 1.0);
}

TEST_F(ArenaModelTest, ShotsCountAfterTheReadyDelay) {
    startTraining(1.0);
    const int before = notifications;
    EXPECT_FALSE(model.ready());
    EXPECT_FALSE(shootAt(0));
    EXPECT_TRUE(model.shots.empty());
    EXPECT_TRUE(model.effects.empty());
    EXPECT_EQ(notifications, before);

    model.advance(size, 0.6);
    EXPECT_TRUE(model.ready());
    EXPECT_EQ(shootAt(0), 0);
    ASSERT_EQ(model.shots.size(), 1u);
    // 1.0 + 0.6 - 1.5 = 0.1 s of run time.
    EXPECT_NEAR(model.shots[0].time, 0.1, 1e-9);
    EXPECT_EQ(model.shots[0].number, 1);
    EXPECT_FALSE(model.shots[0].split);
    EXPECT_EQ(model.shots[0].source, "mouse");
    EXPECT_EQ(model.hitTimes[0], model.clock);
    // One notification comes from advance and one from the accepted shot; the refused shot earlier
    // added none.
    EXPECT_EQ(notifications, before + 2);
}

TEST_F(ArenaModelTest, AwaitingTheSignalTakesNoTimeAndNoShot) {
    model.reset({.awaitSignal = true, .demonstration = false});
    EXPECT_EQ(model.reveal(5), 0.0);
    // Even 5 s, far beyond the ready delay, leaves the run unstarted while it waits for the
    // signal.
    model.advance(size, 5);
    EXPECT_EQ(model.elapsed(), 0);
    EXPECT_FALSE(model.ready());
    EXPECT_FALSE(model.targetAt(model.center(0, size), size));
    EXPECT_FALSE(shootAt(0));

    model.reset({.awaitSignal = true});
    // The signal skips both the rising of the plates and the ready delay, so a shot in the same
    // instant counts with time 0.0.
    model.beginOnSignal();
    for (int i = 0; i < ArenaModel::plateCount; ++i) EXPECT_EQ(model.reveal(i), 1.0) << i;
    EXPECT_TRUE(model.ready());
    EXPECT_EQ(shootAt(5), 5);
    EXPECT_EQ(model.shots.at(0).time, 0.0);
}

TEST_F(ArenaModelTest, OnlyTheModeOwnShotsCount) {
    model.reset();
    // 1.6 s is past the ready delay but before the demonstration's own first shot at 0.72 s of run
    // time, so the only shot on record is the one made below.
    model.advance(size, 1.6);
    EXPECT_FALSE(shootAt(0));
    EXPECT_EQ(shootAt(0, {.automatic = true}), 0);
    EXPECT_EQ(model.shots.at(0).source, "demo");

    startTraining();
    EXPECT_FALSE(shootAt(0, {.automatic = true}));
    EXPECT_EQ(shootAt(0, {.source = "laser"}), 0);
    EXPECT_EQ(model.shots.at(0).source, "laser");
}

TEST_F(ArenaModelTest, SplitsMissesAndPlatesAlreadyDown) {
    startTraining();
    EXPECT_EQ(shootAt(2), 2);
    model.advance(size, 0.5);
    EXPECT_FALSE(shootAt(2));  // the plate is down: a miss
    model.advance(size, 0.25);
    // A point far from the plates is a miss like the shot at the fallen plate: it returns nothing
    // but is recorded, gets a split and lowers the accuracy to one hit in three. The checkpoint
    // version goes up with misses too, hence 3.
    EXPECT_FALSE(model.shoot({5, 5}, size));
    ASSERT_EQ(model.shots.size(), 3u);
    EXPECT_NEAR(*model.shots[1].split, 0.5, 1e-9);
    EXPECT_NEAR(*model.shots[2].split, 0.25, 1e-9);
    EXPECT_FALSE(model.shots[1].target);
    EXPECT_EQ(model.cleared(), 1);
    EXPECT_NEAR(model.accuracy(), 100.0 / 3, 1e-9);
    EXPECT_EQ(model.hudResult(), "1/6");
    EXPECT_EQ(model.effects.size(), 3u);
    EXPECT_FALSE(model.effects[1].hit);
    EXPECT_EQ(model.checkpointVersion(), 3);
}

TEST_F(ArenaModelTest, HitTestReachesTheRimAndNoFurther) {
    startTraining();
    const Point c = model.center(4, size);
    // The radius is 48 here, so the points lie 0.01 on either side of the rim. At scale 1.5 it
    // becomes 72, which 71.9 still reaches.
    EXPECT_FALSE(model.targetAt({c.x + 48.01, c.y}, size));
    EXPECT_EQ(model.targetAt({c.x + 47.99, c.y}, size), 4);
    model.changeTargetScale(1.5);
    EXPECT_EQ(model.targetAt({c.x, c.y - 71.9}, size), 4);
}

TEST_F(ArenaModelTest, TheSixthHitFreezesTheRunTime) {
    startTraining();
    for (const int plate : {0, 1, 2, 3, 4, 5}) {
        model.advance(size, 0.2);
        ASSERT_EQ(shootAt(plate), plate);
    }
    ASSERT_EQ(model.finishedAt, model.clock);
    const double time = model.elapsed();
    // 1.6 s plus six steps of 0.2 s is 2.8 s; less the ready delay of 1.5 s that gives 1.3 s. The
    // clock runs on afterwards, but elapsed stays there and further shots are not recorded.
    EXPECT_NEAR(time, 1.3, 1e-9);
    model.advance(size, 5);
    EXPECT_EQ(model.elapsed(), time);
    EXPECT_FALSE(model.shoot({1, 1}, size));
    EXPECT_EQ(model.shots.size(), 6u);
    EXPECT_EQ(model.hudResult(), "6/6");
    EXPECT_EQ(model.progressFraction(), 1.0);
    EXPECT_EQ(model.snapshot().resultSummary(), "6/6 celów");
}

TEST_F(ArenaModelTest, LaserShotsAreDatedBackByTheirLatency) {
    startTraining(3.0);
    // The latency of 2.0 s is cut to 0.8 s: the shot is dated 3.0 - 0.8 = 2.2 on the clock, or 0.7
    // s of run time. The hit time and the effect take the same moment, while the clock itself must
    // be back at 3.0.
    EXPECT_EQ(model.shootObserved(model.center(0, size), size, 2.0), 0);
    EXPECT_EQ(model.clock, 3.0);
    EXPECT_NEAR(model.shots[0].time, 0.7, 1e-9);
    EXPECT_NEAR(*model.hitTimes[0], 2.2, 1e-9);
    EXPECT_NEAR(model.effects[0].at, 2.2, 1e-9);
    EXPECT_EQ(model.shots[0].source, "laser");

    // Never before the previous shot: 0.5 s back from 0.2 s after it is its moment.
    startTraining(3.0);
    ASSERT_EQ(shootAt(0), 0);
    model.advance(size, 0.2);
    EXPECT_EQ(model.shootObserved(model.center(1, size), size, 0.5), 1);
    EXPECT_EQ(model.shots[1].split, 0.0);
    EXPECT_EQ(model.shots[1].time, model.shots[0].time);

    const struct {
        std::optional<double> latency;
        const char* name;
    } unchanged[] = {{-1.0, "negative"},
                     {nan, "not a number"},
                     {std::numeric_limits<double>::infinity(), "infinite"},
                     {std::nullopt, "none"}};
    // A latency that is missing, negative or not finite counts as none. The shot is then dated at
    // the present moment, 2.0 - 1.5 = 0.5 s, and although it misses, it is recorded.
    for (const auto& c : unchanged) {
        startTraining(2.0);
        model.shootObserved({1, 1}, size, c.latency);
        ASSERT_EQ(model.shots.size(), 1u) << c.name;
        EXPECT_NEAR(model.shots[0].time, 0.5, 1e-9) << c.name;
    }
}

TEST_F(ArenaModelTest, TheClockComesBackAfterARefusedLaserShot) {
    startTraining(1.7);
    // 0.8 s back lies inside the ready delay: refused, and the clock is restored.
    EXPECT_FALSE(model.shootObserved(model.center(0, size), size, 0.8));
    EXPECT_EQ(model.clock, 1.7);
    EXPECT_TRUE(model.shots.empty());
    model.togglePause();
    // 0.1 s back would be 1.6, past the ready delay, so only the pause can be the reason for this
    // refusal.
    EXPECT_FALSE(model.shootObserved(model.center(0, size), size, 0.1));
    EXPECT_EQ(model.clock, 1.7);
}

TEST_F(ArenaModelTest, PauseHoldsTimeAndShots) {
    startTraining();
    model.togglePause();
    const double clock = model.clock;
    model.advance(size, 1);
    // Time spent paused is not made up later: advance leaves the clock untouched.
    EXPECT_EQ(model.clock, clock);
    EXPECT_FALSE(shootAt(0));
    model.togglePause();
    EXPECT_EQ(shootAt(0), 0);
}

TEST_F(ArenaModelTest, TargetScaleIsClampedAndNamedInTheRecord) {
    const struct {
        double requested;
        double scale;
        const char* label;
    } cases[] = {
        {2.0, 1.5, "Statyczne / rozmiar 150%"},
        {0.2, 0.5, "Statyczne / rozmiar 50%"},
        {nan, 1.0, "Statyczne"},
        {0.85, 0.85, "Statyczne / rozmiar 85%"},
        {1.0, 1.0, "Statyczne"},
    };
    // Requests are limited to 0.5 to 1.5, and NaN falls back to 1.0. The label names the size only
    // when the scale is not 1.0, so 2.0 reads as 150% and 1.0 adds nothing.
    for (const auto& c : cases) {
        const int before = notifications;
        model.changeTargetScale(c.requested);
        EXPECT_EQ(model.targetScale, c.scale) << c.requested;
        EXPECT_EQ(model.snapshot().modeLabel(), c.label) << c.requested;
        EXPECT_DOUBLE_EQ(model.radius(size), 48 * c.scale);
        EXPECT_EQ(notifications, before + 1);
    }
}

TEST_F(ArenaModelTest, EmptyStepsChangeNothing) {
    startTraining();
    const int before = notifications;
    const double clock = model.clock;
    // A zero, negative or NaN step must neither move the clock nor send a notification; one NaN
    // added to the clock would spoil all later times.
    for (const double step : {0.0, -1.0, nan}) model.advance(size, step);
    EXPECT_EQ(model.clock, clock);
    EXPECT_EQ(notifications, before);
    model.advance(size, 0.016);
    EXPECT_EQ(notifications, before + 1);
}

TEST_F(ArenaModelTest, HitEffectsLastOneSecond) {
    startTraining(10.0);
    ASSERT_EQ(model.clock, 10.0);
    shootAt(0);
    // 10.0 and 11.0 are exact as doubles, so this tests the limit itself: an effect aged exactly 1
    // s is kept, and 0.001 s later it is gone.
    model.advance(size, 1.0);
    EXPECT_EQ(model.effects.size(), 1u);
    model.advance(size, 0.001);
    EXPECT_TRUE(model.effects.empty());
}

TEST_F(ArenaModelTest, TheDemonstrationShootsInItsOrderAndStartsAgain) {
    model.reset();
    const std::string firstId = model.sessionId;
    std::vector<int> order;
    while (!model.finishedAt) {
        model.advance(size, 0.01);
        // The size comparison adds a target once per new shot, although the loop looks at every
        // step. Reading the target relies on the demonstration's shots all being hits.
        if (!model.shots.empty() && order.size() < model.shots.size()) order.push_back(*model.shots.back().target);
    }
    EXPECT_EQ(order, (std::vector<int>{0, 2, 4, 1, 3, 5}));
    // Shots are due every 0.72 s of run time but happen on a step of 0.01 s, so the tolerance is
    // just over one step. The sixth is due at 4.32 s.
    EXPECT_NEAR(model.shots[0].time, 0.72, 0.011);
    EXPECT_NEAR(model.shots[5].time, 6 * 0.72, 0.011);
    for (const ArenaShot& shot : model.shots) EXPECT_EQ(shot.source, "demo");

    // Copied before the loop, because finishedAt is cleared when the demonstration starts again by
    // itself, more than 3 s after the last hit. The clock runs on through that restart, and the
    // new run starts from its present value.
    const double finished = *model.finishedAt;
    while (model.clock - finished <= 3.0) {
        EXPECT_EQ(model.sessionId, firstId);
        model.advance(size, 0.01);
    }
    EXPECT_NE(model.sessionId, firstId);
    EXPECT_TRUE(model.shots.empty());
    EXPECT_FALSE(model.finishedAt);
    EXPECT_TRUE(model.demonstration);
    EXPECT_EQ(model.runStart, model.clock);
}

TEST_F(ArenaModelTest, SnapshotsRecordTheRun) {
    model.reset({.demonstration = false, .motion = true});
    EXPECT_EQ(model.snapshot().status(), "active");
    model.advance(size, 1.6);
    ASSERT_EQ(shootAt(3), 3);
    model.advance(size, 0.4);
    const ArenaSession unfinished = model.snapshot({.interrupted = true});
    EXPECT_EQ(unfinished.status(), "interrupted");
    EXPECT_EQ(unfinished.id(), model.sessionId);
    EXPECT_EQ(unfinished.startedAt(), model.startedAt);
    EXPECT_EQ(unfinished.sceneName(), "Steel Arena");
    EXPECT_EQ(unfinished.scoringMode(), "hit");
    EXPECT_EQ(unfinished.goalCount(), 6);
    EXPECT_EQ(unfinished.modeLabel(), "Wahadło");
    EXPECT_TRUE(unfinished.moving());
    // 1.6 + 0.4 - 1.5 = 0.5 s of run time.
    EXPECT_NEAR(unfinished.duration(), 0.5, 1e-9);
    EXPECT_EQ(unfinished.shots(), model.shots);
    EXPECT_FALSE(unfinished.outcome());
    EXPECT_EQ(unfinished.sessionSettings(), nullptr);
    // The record keeps its own shots, and reads back from its JSON.
    EXPECT_EQ(ArenaSession::fromJson(unfinished.toJson()), unfinished);

    for (const int plate : {0, 1, 2, 4, 5}) ASSERT_EQ(shootAt(plate), plate);
    // Once all six plates are down the run is complete, and asking for an interrupted snapshot no
    // longer changes that. The earlier snapshot still holds its single shot, so it does not follow
    // the model.
    EXPECT_EQ(model.snapshot({.interrupted = true}).status(), "complete");
    EXPECT_EQ(unfinished.shots().size(), 1u);

    model.reset({.awaitSignal = true});
    EXPECT_EQ(model.snapshot().duration(), 0.0);
}

TEST_F(ArenaModelTest, EverySessionGetsItsOwnId) {
    using namespace std::chrono;
    const auto before = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    // An id is the creation time in microseconds, an underscore and a running counter. The new
    // model takes the present counter value and the reset takes the next, so ids made in the same
    // microsecond still differ.
    const std::uint64_t counter = arenaSessionCounter;
    ArenaModel other;
    model.reset();
    const auto after = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    EXPECT_EQ(arenaSessionCounter, counter + 2);
    EXPECT_EQ(other.sessionId.substr(other.sessionId.find('_')), "_" + std::to_string(counter));
    EXPECT_EQ(model.sessionId.substr(model.sessionId.find('_')), "_" + std::to_string(counter + 1));
    const long long stamp = std::stoll(model.sessionId.substr(0, model.sessionId.find('_')));
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, after);
    EXPECT_TRUE(isValidArenaSessionId(model.sessionId));
}

TEST_F(ArenaModelTest, DisposedModelsTellNoOne) {
    // The model stays usable after dispose; its methods can be called, but the changed signal no
    // longer reaches the fixture.
    model.dispose();
    model.reset();
    model.advance(size, 1);
    model.togglePause();
    EXPECT_EQ(notifications, 0);
}

}  // namespace
}  // namespace tarvona
