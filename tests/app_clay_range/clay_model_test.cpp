/*
 * Steps a ClayModel by hand with chosen frame lengths and checks the launches, hits, endings,
 * labels and snapshots that follow. Time moves by the advance calls alone, so expected moments can
 * be worked out: the first clay leaves 0.65 s after the signal, later ones follow at the interval,
 * and a clay flies for 2.6 s divided by its speed. Clay positions are fractions of the scene while
 * shots are in pixels, so aiming needs a conversion. The FlyingClay tests check the hit shape and
 * flight path without a model.
 */
#include "app/clay_range/clay_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tarvona {
namespace {

const Size scene{1000, 800};

// A training run (not the demonstration) that has just had its start signal.
void startRun(ClayModel& model, std::optional<bool> motion = std::nullopt) {
    // With motion left empty the model follows its direction setting: random directions give
    // random trajectories, a fixed one does not.
    model.reset({.awaitSignal = true, .demonstration = false, .motion = motion});
    model.beginOnSignal();
}

// Advances in frames of step seconds until the model finishes or frames run out;
// the number of frames taken.
int runUntilFinished(ClayModel& model, double step, int frames) {
    int taken = 0;
    // The cap on frames keeps a run that fails to end from hanging the test; callers then see it
    // by the empty outcome.
    while (!model.finishedAt && taken < frames) {
        model.advance(scene, step);
        ++taken;
    }
    return taken;
}

std::vector<double> launchTimes(const ClayModel& model) {
    std::vector<double> times;
    for (const auto& clay : model.clays) times.push_back(clay->launchTime);
    return times;
}

Point pixelsOf(const FlyingClay& clay, double elapsed) {
    const Point p = clay.position(scene, elapsed);
    // The position comes as fractions of the scene, so (0.5, 0.5) in the 1000 by 800 scene becomes
    // pixel (500, 400), which is what shoot expects.
    return {p.x * scene.width, p.y * scene.height};
}

TEST(ClaySettings, LabelsAndStoredKeys) {
    const ClaySettings defaults;
    EXPECT_EQ(defaults.label(), "25 rzutek");
    EXPECT_EQ((ClaySettings{.mode = ClaySessionMode::time}).label(), "3,0 min");
    // Minutes are rounded to one decimal and written with a comma, so 2.45 reads 2,5; the interval
    // in modeLabel keeps a point.
    EXPECT_EQ((ClaySettings{.mode = ClaySessionMode::time, .minutes = 2.45}).label(), "2,5 min");
    EXPECT_EQ((ClaySettings{.mode = ClaySessionMode::shots, .count = 20}).label(), "20 strzałów");
    EXPECT_EQ(defaults.toJson().dump(),
              R"({"mode":"targets","count":25,"minutes":3.0,"randomDelay":false,"interval":3.0,"minInterval":2.0,)"
              R"("maxInterval":5.0,"speed":1.0,"clayScale":1.0,"direction":"random","pairs":false})");
}

TEST(ClayModel, ModeLabelNamesEndScheduleDirectionAndInterval) {
    ClayModel model({});
    EXPECT_EQ(model.modeLabel(), "25 rzutek / pojedyncze / losowy tor / co 3.0 s");
    model.settings = {.mode = ClaySessionMode::shots, .count = 30, .interval = 2.5, .pairs = true};
    EXPECT_EQ(model.modeLabel(), "30 strzałów / dublet / losowy tor / co 2.5 s");
    // With motion off the label shows the direction's own key in place of the words for a random
    // trajectory.
    model.motion = false;
    model.settings.direction = ClayDirection::left;
    model.settings.randomDelay = true;
    EXPECT_EQ(model.modeLabel(), "30 strzałów / dublet / left / losowe odstępy");
    EXPECT_EQ(model.sceneName(), "Rzutki — Clay Range");
    EXPECT_EQ(model.scoringMode(), "clays");
    EXPECT_EQ(model.hudLabel(), "Strzały / trafione");
}

TEST(ClayModel, AFirstLongFrameMakesEveryLaunchDueInIt) {
    ClayModel model({.interval = 0.5, .direction = ClayDirection::away}, 1);
    startRun(model);
    // One frame of 2 s spans three launch moments, 0.65, 1.15 and 1.65. The model has to catch up
    // on all of them and stamp each with its due time, not with the end of the frame.
    model.advance(scene, 2);
    EXPECT_EQ(launchTimes(model), (std::vector<double>{0.65, 1.15, 1.65}));
    EXPECT_DOUBLE_EQ(model.nextLaunch, 2.15);
}

TEST(ClayModel, PairsInAnOddTargetsRunEndWithASingle) {
    ClayModel model({.count = 5, .interval = 1.0, .direction = ClayDirection::away, .pairs = true}, 1);
    startRun(model);
    // 200 frames of 0.02 s make 4 s, which runs past 3.65, when a further launch would be due. The
    // count of 5 therefore has to cut the third pair to one clay and stop there.
    for (int i = 0; i < 200; ++i) model.advance(scene, 0.02);
    EXPECT_EQ(launchTimes(model), (std::vector<double>{0.65, 0.65, 1.65, 1.65, 2.65}));
    // The two clays of a pair part sideways and the second rises a little more.
    EXPECT_NEAR(model.clays[1]->drift - model.clays[0]->drift, 0.05, 1e-12);
    EXPECT_GT(model.clays[1]->lift, model.clays[0]->lift);
}

TEST(ClayModel, WithoutRandomTrajectoryTheRandomDirectionFliesAway) {
    ClayModel model({.interval = 0.5}, 3);
    startRun(model, false);
    // Launches fall at 0.65, 1.15, 1.65, 2.15 and 2.65; the next, at 3.15, lies outside the 3 s.
    model.advance(scene, 3);
    ASSERT_EQ(model.clays.size(), 5u);
    for (const auto& clay : model.clays) {
        EXPECT_EQ(clay->drift, 0);
        EXPECT_EQ(clay->lift, 0.55);
    }
    // The direction setting itself is untouched by motion being off, so the label falls back to
    // its key, random.
    EXPECT_EQ(model.modeLabel(), "25 rzutek / pojedyncze / random / co 0.5 s");
}

TEST(ClayModel, DirectionsSetDriftAndLift) {
    const struct {
        ClayDirection direction;
        double drift;
        double lift;
    } cases[] = {{ClayDirection::left, -0.17, 0.49}, {ClayDirection::right, 0.17, 0.49}, {ClayDirection::away, 0, 0.55}};
    for (const auto& c : cases) {
        ClayModel model({.direction = c.direction});
        // A fixed direction switches random trajectories off as soon as the model is built, before
        // any reset.
        ASSERT_FALSE(model.motion);
        startRun(model);
        model.advance(scene, 1);
        ASSERT_EQ(model.clays.size(), 1u);
        EXPECT_EQ(model.clays[0]->drift, c.drift);
        EXPECT_EQ(model.clays[0]->lift, c.lift);
    }
}

TEST(ClayModel, TheSameSeedThrowsTheSameClays) {
    // Even at the longest gaps of 1.5 s, 6 s hold launches at 0.65, 2.15, 3.65 and 5.15, so at
    // least eight clays in pairs are there to compare.
    const ClaySettings settings{.randomDelay = true, .minInterval = 0.5, .maxInterval = 1.5, .pairs = true};
    // Both models draw from their own generator with seed 42, so equal draws in equal order must
    // give exactly equal values.
    ClayModel first(settings, 42), second(settings, 42);
    for (ClayModel* model : {&first, &second}) {
        startRun(*model);
        model->advance(scene, 6);
    }
    ASSERT_EQ(first.clays.size(), second.clays.size());
    ASSERT_GT(first.clays.size(), 4u);
    for (std::size_t i = 0; i < first.clays.size(); ++i) {
        EXPECT_EQ(first.clays[i]->launchTime, second.clays[i]->launchTime);
        EXPECT_EQ(first.clays[i]->drift, second.clays[i]->drift);
        EXPECT_EQ(first.clays[i]->lift, second.clays[i]->lift);
    }
    // Random intervals lie between their limits.
    for (std::size_t i = 2; i < first.clays.size(); i += 2) {
        const double gap = first.clays[i]->launchTime - first.clays[i - 2]->launchTime;
        EXPECT_GE(gap, 0.5);
        EXPECT_LT(gap, 1.5);
    }
}

TEST(ClayModel, ATimeRunEndsAtItsLimitHoweverLongTheLastFrame) {
    // 0.1 minutes is a limit of 6 s. The frames add up to 5 s and then 8 s, so the last one
    // overshoots and the elapsed time must be cut back to 6.
    ClayModel model({.mode = ClaySessionMode::time, .minutes = 0.1, .interval = 1.0}, 1);
    startRun(model);
    model.advance(scene, 3);
    model.advance(scene, 2);
    EXPECT_FALSE(model.finishedAt);
    model.advance(scene, 3);
    ASSERT_TRUE(model.finishedAt);
    EXPECT_EQ(model.outcome, "time_limit");
    EXPECT_DOUBLE_EQ(model.elapsed(), 6);
    EXPECT_DOUBLE_EQ(model.snapshot().duration(), 6);
    for (const double at : launchTimes(model)) EXPECT_LT(at, 6);
    EXPECT_EQ(model.clays.size(), 6u);  // 0.65 … 5.65
}

TEST(ClayModel, RunsEndWhateverTheClockOffsetUnderFrameRounding) {
    // Runs that start at awkward clock values land a frame one rounding step
    // short of the limit; they end all the same and no later than their limit.
    for (const double offset : {0.1, 0.7, 1234.5678, 98765.4321, 3.0e6 + 0.3}) {
        ClayModel timed({.mode = ClaySessionMode::time, .minutes = 0.1, .interval = 1.0}, 1);
        timed.clock = offset;
        startRun(timed);
        // The limit of 6 s takes 360 frames of 1/60 s; three spare frames leave room for rounding
        // without hiding a run that ends late.
        runUntilFinished(timed, 1.0 / 60, 6 * 60 + 3);
        EXPECT_EQ(timed.outcome, "time_limit") << offset;
        EXPECT_NEAR(timed.elapsed(), 6, 1e-6) << offset;

        // At speed 1.3 the only clay flies 2.6 / 1.3 = 2 s, so the run should end at 2.65 s, well
        // inside the 240 frames allowed.
        ClayModel counted({.count = 1, .speed = 1.3}, 1);
        counted.clock = offset;
        startRun(counted);
        runUntilFinished(counted, 1.0 / 60, 4 * 60);
        EXPECT_EQ(counted.outcome, "target_limit") << offset;
        EXPECT_NEAR(counted.elapsed(), 0.65 + 2.6 / 1.3, 1e-6) << offset;
    }
}

TEST(ClayModel, ATargetsRunEndsAtTheMomentItsLastClayIsResolved) {
    ClayModel escaping({.count = 1}, 1);
    startRun(escaping);
    // The clay escapes at 0.65 + 2.6 = 3.25 s, inside the fourth frame of one second. The duration
    // must be that moment and not the 4 s at which the frame ends.
    runUntilFinished(escaping, 1.0, 10);
    EXPECT_EQ(escaping.outcome, "target_limit");
    EXPECT_DOUBLE_EQ(escaping.snapshot().duration(), 0.65 + 2.6);
    EXPECT_EQ(escaping.escaped(), 1);

    ClayModel hit({.count = 1}, 1);
    startRun(hit);
    hit.advance(scene, 1.0);
    // A hit resolves the clay at once, so with a count of 1 the run ends within shoot, without a
    // further advance.
    ASSERT_EQ(hit.shoot(pixelsOf(*hit.clays[0], 1.0), scene), 0);
    EXPECT_EQ(hit.outcome, "target_limit");
    EXPECT_DOUBLE_EQ(hit.snapshot().duration(), 1.0);
}

TEST(ClayModel, ACountLoweredBelowTheLaunchedClaysStillEndsTheRun) {
    ClayModel model({.count = 10, .interval = 0.5}, 1);
    startRun(model);
    model.advance(scene, 1.7);
    ASSERT_EQ(model.clays.size(), 3u);
    // Three clays are already launched, at 0.65, 1.15 and 1.65. A test for exactly two launched
    // clays could no longer come true, so the end has to be reached with more clays than the
    // count.
    model.settings.count = 2;
    runUntilFinished(model, 0.25, 40);
    EXPECT_EQ(model.outcome, "target_limit");
    EXPECT_EQ(model.clays.size(), 3u);
}

TEST(ClayModel, AShotsRunEndsAtItsCountOfShots) {
    ClayModel model({.mode = ClaySessionMode::shots, .count = 3}, 1);
    startRun(model);
    // At 0.5 s no clay has been launched yet, so these shots are all misses; they count towards
    // the limit just as hits do.
    model.advance(scene, 0.5);
    model.shoot({5, 5}, scene);
    model.shoot({5, 5}, scene);
    EXPECT_FALSE(model.finishedAt);
    model.shoot({5, 5}, scene);
    EXPECT_EQ(model.outcome, "shot_limit");
    // The fourth shot comes after the finish and is refused without being recorded, so the list
    // stays at three.
    EXPECT_FALSE(model.shoot({5, 5}, scene));
    EXPECT_EQ(model.shots.size(), 3u);
}

TEST(ClayModel, ShotsScoreOneForAClayAndTheShardsAreAMiss) {
    ClayModel model({.interval = 0.5}, 1);
    startRun(model);
    model.advance(scene, 1.0);
    const Point aim = pixelsOf(*model.clays[0], 1.0);
    // shoot answers the index of the clay hit, so 0 here is a hit on the first clay, while an
    // empty answer is a miss or a refusal.
    EXPECT_EQ(model.shoot(aim, scene, {.source = "laser"}), 0);
    model.advance(scene, 0.01);
    // The aim follows the clay that was just hit. It no longer counts as a target, yet the shot is
    // recorded as a miss with 0 points.
    EXPECT_FALSE(model.shoot(pixelsOf(*model.clays[0], 1.01), scene));
    ASSERT_EQ(model.shots.size(), 2u);
    const ArenaShot& first = model.shots[0];
    EXPECT_EQ(first.points, 1);
    // Reaction time runs from the clay's launch at 0.65 to the shot at 1.0, which is 0.35 s; the
    // split is the time since the previous shot and so is empty for the first one.
    EXPECT_DOUBLE_EQ(*first.reactionTime, 1.0 - 0.65);
    EXPECT_FALSE(first.split);
    EXPECT_EQ(first.source, "laser");
    EXPECT_FALSE(first.x);
    const ArenaShot& second = model.shots[1];
    EXPECT_EQ(second.points, 0);
    EXPECT_FALSE(second.reactionTime);
    EXPECT_FALSE(second.target);
    EXPECT_NEAR(*second.split, 0.01, 1e-12);
    EXPECT_EQ(model.cleared(), 1);
    EXPECT_EQ(model.hudResult(), "1");
}

TEST(ClayModel, ShotsAreRefusedOutsideTheRun) {
    ClayModel model({}, 1);
    model.reset({.awaitSignal = true, .demonstration = false});
    EXPECT_FALSE(model.shoot({1, 1}, scene));  // waiting for the signal
    model.reset({.demonstration = false});
    EXPECT_FALSE(model.shoot({1, 1}, scene));  // ready delay
    // Two seconds carry the run past its ready delay, so the two shots below are refused for what
    // they are: one marked automatic outside a demonstration, one with a coordinate that is not a
    // number.
    model.advance(scene, 2);
    EXPECT_FALSE(model.shoot({1, 1}, scene, {.automatic = true}));  // not the demonstration
    EXPECT_FALSE(model.shoot({std::nan(""), 1}, scene));
    EXPECT_TRUE(model.shots.empty());
}

TEST(ClayModel, TheDemonstrationShootsClaysOnlyPastTheirFirstStretch) {
    ClayModel model({.interval = 0.5}, 1);
    model.reset({.awaitSignal = true, .demonstration = true});
    model.beginOnSignal();
    model.advance(scene, 1.25);  // the first clay has flown 0.6
    EXPECT_TRUE(model.shots.empty());
    // The first clay has now flown 0.7 s and is shot by advance itself; the test never calls
    // shoot.
    model.advance(scene, 0.1);
    ASSERT_EQ(model.shots.size(), 1u);
    EXPECT_EQ(model.shots[0].source, "demo");
    EXPECT_EQ(model.shots[0].target, 0);
}

TEST(ClayModel, SnapshotCountsLaunchedClaysAndStoresTheSettings) {
    ClayModel model({.count = 2, .interval = 0.5}, 1);
    startRun(model);
    // At 1.0 s the first clay is out and the second is due at 1.15, so the active snapshot has a
    // goal of 1 although the settings ask for 2.
    model.advance(scene, 1.0);
    model.shoot(pixelsOf(*model.clays[0], 1.0), scene);
    const ArenaSession active = model.snapshot();
    EXPECT_EQ(active.goalCount(), 1);
    EXPECT_EQ(active.status(), "active");
    EXPECT_EQ(active.scoringMode(), "clays");
    EXPECT_EQ(active.sceneName(), "Rzutki — Clay Range");
    // The second clay is left to escape at 1.15 + 2.6 = 3.75 s, which gives two launched, one of
    // them escaped, and nothing pending.
    runUntilFinished(model, 1.0, 10);
    const ArenaSession done = model.snapshot();
    EXPECT_EQ(done.status(), "complete");
    EXPECT_EQ(done.outcome(), "target_limit");
    const Json& settings = *done.sessionSettings();
    EXPECT_EQ(settings["count"], 2);
    EXPECT_EQ(settings["randomTrajectory"], true);
    EXPECT_EQ(settings["launched"], 2);
    EXPECT_EQ(settings["escaped"], 1);
    EXPECT_EQ(settings["resolved"], 2);
    EXPECT_EQ(settings["pending"], 0);
    EXPECT_EQ(settings["targetScale"], 1.0);
    // Reading the stored form back and writing it again must lose nothing, or saved sessions would
    // change when loaded.
    EXPECT_EQ(ArenaSession::fromJson(done.toJson()).toJson(), done.toJson());
}

TEST(ClayModel, ProgressFollowsTheMode) {
    ClayModel timed({.mode = ClaySessionMode::time, .minutes = 2.5}, 1);
    startRun(timed);
    // Progress in a run by time is whole seconds cut down, 75 of 150, while the fraction keeps the
    // 0.4 so that the bar can move smoothly.
    timed.advance(scene, 75.4);
    EXPECT_EQ(timed.progress(), 75);
    EXPECT_NEAR(timed.progressFraction(), 75.4 / 150, 1e-12);
    EXPECT_TRUE(timed.continuousProgress());
    EXPECT_EQ(timed.goalCount(), 150);
    EXPECT_EQ(timed.progressGoalLabel(), "/ 150 s");
    EXPECT_EQ(timed.progressLabel(), "CZAS");

    ClayModel counted({.count = 25}, 1);
    startRun(counted);
    counted.advance(scene, 10);
    counted.clays.clear();
    for (int i = 0; i < 15; ++i) {
        // The clays are replaced by hand at 10 s. Five launched at 0.0 have outlived their 2.6 s
        // and count as escaped; ten launched at 9.5 are marked hit at 9.8. That makes 15 resolved
        // out of 25, or 0.6.
        counted.clays.push_back(std::make_unique<FlyingClay>(i, i < 5 ? 0.0 : 9.5, 0, 0.5, 1));
        if (i >= 5) counted.clays.back()->hitTime = 9.8;
    }
    EXPECT_EQ(counted.progress(), 15);
    EXPECT_DOUBLE_EQ(counted.progressFraction(), 0.6);
    EXPECT_FALSE(counted.continuousProgress());
    EXPECT_EQ(counted.progressGoalLabel(), "/ 25");
    EXPECT_EQ(counted.progressLabel(), "RZUTKI");
}

TEST(FlyingClay, IsHitOnItsLongAxisFartherThanOnItsShortOne) {
    const FlyingClay clay(3, 1.0, 0.1, 0.5, 1.2);
    // The clay is launched at 1.0 and flies 2.6 / 1.2, about 2.17 s, so these moments are its
    // launch, its mid-flight and a point shortly before its end.
    for (const double e : {1.0, 1.7, 2.9}) {
        const Point p = clay.position(scene, e);
        const Point c{p.x * scene.width, p.y * scene.height};
        const double r = clay.radius(scene, e, 1.5), theta = clay.tilt(e);
        // Unit vectors along and across the tilted clay, so that the offsets below follow its axes
        // at whatever angle it has at that moment.
        const Point along{std::cos(theta), std::sin(theta)}, across{-std::sin(theta), std::cos(theta)};
        EXPECT_TRUE(clay.contains(c + along * (0.9 * r), scene, e, 1.5)) << e;
        // Across the clay the edge lies between 0.41 and 0.5 of the radius, while along it the
        // edge lies between 0.9 and 1.01.
        EXPECT_TRUE(clay.contains(c + across * (0.41 * r), scene, e, 1.5)) << e;
        EXPECT_FALSE(clay.contains(c + across * (0.5 * r), scene, e, 1.5)) << e;
        EXPECT_FALSE(clay.contains(c + along * (1.01 * r), scene, e, 1.5)) << e;
        EXPECT_FALSE(clay.contains(c, scene, e, 0)) << e;  // no size, no hit
    }
    EXPECT_FALSE(clay.contains({0, 0}, scene, 1.0 + 2.6 / 1.2, 1));  // its flight is over
}

TEST(FlyingClay, RisesFromTheMachineAndShrinksToNearlyHalf) {
    const FlyingClay clay(0, 0, 0, 0.55, 1);
    const Point origin = clayLaunchOrigin(scene);
    EXPECT_EQ(clay.position(scene, 0), origin);
    // In this scene the origin comes to 489.232 pixels across and 606.88 down, stored as fractions
    // of width and height.
    EXPECT_DOUBLE_EQ(origin.x, (0.53 * 1000 - 0.7 * 104 + 0.22 * 145.6) / 1000);
    EXPECT_DOUBLE_EQ(origin.y, (800 - 112 - 104 + 0.22 * 104) / 800);
    EXPECT_DOUBLE_EQ(clay.radius(scene, 0, 2), 0.025 * 800 * 2);
    // At the end of the flight the radius is 0.45 of its first value: 9 pixels in place of 20 at
    // scale 1.
    EXPECT_DOUBLE_EQ(clay.radius(scene, 2.6, 1), 0.025 * 800 * 0.45);
    // Past the end of the flight the position stays where it was at 2.6 s.
    EXPECT_EQ(clay.position(scene, 5), clay.position(scene, 2.6));
}

TEST(ClayModel, TheNewestOfTwoOverlappingClaysIsHit) {
    ClayModel model({.direction = ClayDirection::away, .pairs = true}, 1);
    startRun(model);
    // At 0.65 s both clays of the pair have just been launched and have not yet parted, so one aim
    // point covers both and the higher index must win.
    model.advance(scene, 0.65);
    ASSERT_EQ(model.clays.size(), 2u);
    const Point aim = pixelsOf(*model.clays[0], 0.65);
    EXPECT_EQ(model.targetAt(aim, scene), 1);
}

}  // namespace
}  // namespace tarvona
