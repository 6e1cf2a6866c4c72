/*
 * Checks the rules of the sport model without painting anything: which shots count, how targets
 * move and open, when a run ends and what its snapshot holds. Many tests use a helper that resets
 * a model to wait for the signal and then gives it. Time moves only when a test calls advance, so
 * the seed and the frames decide the result. Shots are aimed at the centre the model reports at
 * that moment, so the order of shooting and advancing matters.
 */
#include "app/sport_scenes/sport_model.h"

#include <gtest/gtest.h>

#include <QPointF>
#include <cmath>
#include <vector>

namespace tarvona {
namespace {

const Size scene{1000, 800};
constexpr double frame = 1.0 / 60;

// A model of the kind whose run has begun on the signal, so shots count at once.
struct Started {
    // The seed is fixed, so whatever the model draws at random is the same in each test run.
    explicit Started(SportKind kind, SportSettings settings = {}, bool motion = true, std::uint64_t seed = 3)
        : model(kind, {.settings = settings, .seed = seed}) {
        model.reset({.awaitSignal = true, .demonstration = false, .motion = motion});
        model.beginOnSignal();
    }
    // The centre is asked for at the moment of the shot, as a moving target is elsewhere a frame
    // later.
    std::optional<int> shootAt(int index) { return model.shoot(model.center(index, scene), scene); }
    void run(double seconds) {
        // The small margin keeps rounding in the summed frames from adding one too many: 0.5 s has
        // to be 30 frames, even if their sum comes out a hair below 0.5. The loop also stops as
        // soon as the run has finished.
        for (double t = 0; t < seconds - 1e-12 && !model.finishedAt; t += frame) model.advance(scene, frame);
    }
    SportModel model;
};

Point pointOf(QPointF p) { return {p.x(), p.y()}; }

TEST(SportModel, KindsNameTheirSceneGoalAndScoring) {
    const struct {
        SportKind kind;
        const char* name;
        int goal;
        const char* scoring;
    } cases[] = {
        {SportKind::texas, "Texas Star", 5, "hit"},
        {SportKind::pendulum, "Popper i wahadło", 6, "hit"},
        {SportKind::mechanical, "Strzelnica mechaniczna", 6, "hit"},
        {SportKind::duel, "Pojedynek sportowy", 6, "duel"},
    };
    for (const auto& c : cases) {
        SportModel model(c.kind);
        EXPECT_EQ(model.sceneName(), c.name);
        EXPECT_EQ(model.goalCount(), c.goal) << c.name;
        EXPECT_EQ(model.scoringMode(), c.scoring) << c.name;
        EXPECT_TRUE(model.motion) << "sport scenes open in motion";
        EXPECT_EQ(model.modeLabel(), std::string(c.name) + " / tempo 1.0 / rozmiar 100%");
    }
    EXPECT_EQ(SportInfo::of(SportKind::mechanical).asset, "assets/images/sport-mechanical-v1.png");
    EXPECT_EQ(SportInfo::of(SportKind::duel).storageKey, "sport_duel_sessions");
}

TEST(SportModel, SettingsWriteTheirNineKeysInOrderWithRealNumbers) {
    // Compared as text, because parsed values would hide both the order of the keys and the
    // difference between 1.0 and 1.
    EXPECT_EQ(compactJson(SportSettings{}.toJson()),
              R"({"speed":1.0,"size":1.0,"limit":60.0,"delayMin":0.4,"delayMax":1.2,"exposure":2.5,)"
              R"("randomOrder":false,"order":[0,1,2,3,4,5],"difficulty":"adaptive"})");
}

TEST(SportModel, ShotsAreRefusedWhileNoShotCounts) {
    Started started(SportKind::texas);
    SportModel& model = started.model;
    const Point plate = model.center(0, scene);
    // The other coordinate is a good one in both shots, so one value that is not finite is enough
    // for a refusal.
    EXPECT_EQ(model.shoot({NAN, plate.y}, scene), std::nullopt);
    EXPECT_EQ(model.shoot({plate.x, INFINITY}, scene), std::nullopt);
    // A shot marked automatic is refused here because the run is no demonstration.
    EXPECT_EQ(model.shoot(plate, scene, {.automatic = true}), std::nullopt);
    model.togglePause();
    EXPECT_EQ(model.shoot(plate, scene), std::nullopt);
    model.togglePause();
    // Refused shots leave no record, unlike the miss further down, which does.
    EXPECT_TRUE(model.shots.empty());

    // This model never gets its signal, so even a point on a plate's centre finds no target.
    SportModel waiting(SportKind::texas, {.seed = 1});
    waiting.reset({.awaitSignal = true, .demonstration = false});
    EXPECT_EQ(waiting.shoot(waiting.center(0, scene), scene), std::nullopt);
    EXPECT_EQ(waiting.targetAt(waiting.center(0, scene), scene), std::nullopt);
    EXPECT_TRUE(waiting.shots.empty());

    // A hit counts one point, a miss none, and a miss is recorded too.
    EXPECT_EQ(model.shoot(plate, scene), 0);
    EXPECT_EQ(model.shoot({1, 1}, scene), std::nullopt);
    ASSERT_EQ(model.shots.size(), 2u);
    EXPECT_EQ(model.shots[0].points, 1);
    EXPECT_EQ(model.shots[1].points, 0);
    EXPECT_EQ(model.shots[1].target, std::nullopt);
}

// The star's angle after one plate is hit and the star is left to turn.
double turnAfterHit(double speed, bool motion) {
    Started started(SportKind::texas, {.speed = speed}, motion);
    // A full second passes with all five plates on. The angle is then compared exactly, since a
    // balanced star may not drift at all.
    started.run(1.0);
    EXPECT_EQ(started.model.starAngle, SportModel::initialStarAngle) << "in balance with five plates";
    EXPECT_EQ(started.model.starSpin, 0);
    EXPECT_EQ(started.shootAt(0), 0);
    started.run(0.5);
    return started.model.starAngle - SportModel::initialStarAngle;
}

TEST(SportModel, TheStarTurnsOnceUnbalancedFasterWithTempoAndNeverInStaticMode) {
    const double slow = turnAfterHit(1.0, true);
    const double fast = turnAfterHit(2.0, true);
    EXPECT_GT(std::abs(slow), 0.01);
    // The same half second at twice the tempo has to turn the star more than one and a half times
    // as far. The exact ratio is left open.
    EXPECT_GT(std::abs(fast), 1.5 * std::abs(slow));
    EXPECT_EQ(turnAfterHit(1.0, false), 0);
}

TEST(SportModel, TheFifthStarPlateClearsTheStarAndSlotFiveStaysEmpty) {
    Started started(SportKind::texas);
    SportModel& model = started.model;
    for (int plate = 0; plate < 5; ++plate) {
        EXPECT_EQ(started.shootAt(plate), plate);
        if (plate < 4) {
            EXPECT_FALSE(model.finishedAt);
        }
        // The star turns between shots, so each plate is hit at a new place. After the fifth plate
        // this call does nothing, as the run has finished.
        started.run(0.2);
    }
    EXPECT_EQ(model.outcome, "targets_cleared");
    EXPECT_TRUE(model.finishedAt);
    EXPECT_EQ(model.cleared(), 5);
    // The star has five plates, numbered 0 to 4, yet hitTimes can be read at 5 as for the kinds
    // with six targets. That slot has to stay unset.
    EXPECT_FALSE(model.hitTimes[5]);
    EXPECT_EQ(model.snapshot().status(), "complete");
}

TEST(SportModel, AHitStarPlateLeavesAlongTheArmInMotionAndDropsStraightWhenStatic) {
    for (const bool motion : {true, false}) {
        Started started(SportKind::texas, {}, motion);
        SportModel& model = started.model;
        ASSERT_EQ(started.shootAt(0), 0);
        // Gives the star time to pick up spin once plate 0 is gone. Shot at once, plate 2 would
        // leave a star at rest and there would be no speed to compare.
        started.run(0.7);
        ASSERT_EQ(started.shootAt(2), 2);
        const SportFallPath& fall = model.fallPaths.at(2);
        if (motion) {
            ASSERT_NE(model.starSpin, 0);
            // Perpendicular to the arm, at the star's speed there.
            const Point d = fall.start - model.hub(scene);
            // A dot product of zero means a right angle to the arm. No frame passes between the
            // shot and this check, so starSpin is still the spin at which the plate left.
            EXPECT_NEAR(fall.velocity.x * d.x + fall.velocity.y * d.y, 0, 1e-6);
            EXPECT_NEAR(std::hypot(fall.velocity.x, fall.velocity.y), std::abs(model.starSpin) * model.arm(scene), 1e-6);
        } else {
            EXPECT_EQ(fall.velocity, (Point{0, 0}));
        }
    }
}

// The pendulum kind with a fixed release delay of 0.45 s + delay.
SportSettings fixedDelay(double delay) { return {.delayMin = delay, .delayMax = delay}; }

TEST(SportModel, APendulumCannotBeHitBeforeItsPopperIsDownAndItsReleaseHasPassed) {
    for (const bool motion : {true, false}) {
        Started started(SportKind::pendulum, fixedDelay(0.3), motion);
        SportModel& model = started.model;
        EXPECT_FALSE(model.available(1)) << "popper standing, motion " << motion;
        if (!motion) {
            EXPECT_EQ(started.shootAt(1), std::nullopt) << "the plate shows but is not yet free";
        }

        started.run(0.5);
        ASSERT_EQ(started.shootAt(0), 0);
        const double release = *model.pendulumRelease[0];
        // The fixed 0.45 s plus the chosen 0.3 s, counted from the hit on the popper.
        EXPECT_DOUBLE_EQ(release, model.elapsed() + 0.75);
        // 0.7 s after the hit is still short of the 0.75 s; the further 0.1 s below goes past it.
        started.run(0.7);
        EXPECT_FALSE(model.available(1));
        if (!motion) {
            EXPECT_EQ(started.shootAt(1), std::nullopt);
        }
        started.run(0.1);
        EXPECT_TRUE(model.available(1)) << "motion " << motion;
        // Only the static plate is shot at. In motion a plate just released still hangs behind its
        // cover, where a shot misses.
        if (!motion) {
            EXPECT_EQ(started.shootAt(1), 1);
        }
    }
}

TEST(SportModel, ReleaseDelaysSpreadBetweenTheSettingsLimits) {
    // One seed shows only one delay, so twenty are tried against the limits.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        Started started(SportKind::pendulum, {.delayMin = 0.4, .delayMax = 1.2}, true, seed);
        const double shotAt = started.model.elapsed();
        ASSERT_EQ(started.shootAt(2), 2);
        // Target 2 is the second popper, so its release is in slot 1, as that of target 0 is in
        // slot 0.
        const double delay = *started.model.pendulumRelease[1] - shotAt;
        // 0.45 + 0.4 = 0.85 and 0.45 + 1.2 = 1.65. The lower end may be reached, the upper may
        // not.
        EXPECT_GE(delay, 0.85);
        EXPECT_LT(delay, 1.65);
    }
}

TEST(SportModel, AShotThroughAPendulumCoverMissesEvenOverATarget) {
    Started started(SportKind::pendulum, fixedDelay(0));
    SportModel& model = started.model;
    ASSERT_EQ(started.shootAt(0), 0);
    started.run(0.46);  // released a moment ago: the plate still hangs behind its cover
    const Point plate = model.center(1, scene);
    // These three conditions leave the cover as the only reason for the miss: the plate is free,
    // and the point lies inside both its outline and the cover.
    ASSERT_TRUE(model.available(1));
    ASSERT_TRUE(model.targetPath(1, scene).contains(QPointF(plate.x, plate.y)));
    ASSERT_TRUE(model.cover(0, scene).containsClosed(plate));
    EXPECT_EQ(model.shoot(plate, scene), std::nullopt);
    EXPECT_EQ(model.shots.back().points, 0);
}

TEST(SportModel, TheMechanicalRangeShowsOneTargetPerWindowInItsOrder) {
    SportSettings settings{.exposure = 2.0};
    // Each entry names the target of one 2 s window: target 2 from 0 s, target 0 from 2 s, and so
    // on.
    settings.order = {2, 0, 4, 1, 5, 3};
    Started started(SportKind::mechanical, settings);
    SportModel& model = started.model;
    const auto availableNow = [&] {
        std::vector<int> open;
        for (int i = 0; i < 6; ++i) {
            if (model.available(i)) open.push_back(i);
        }
        return open;
    };
    started.run(0.05);  // the window opens: exposure below 0.14
    EXPECT_EQ(availableNow(), std::vector<int>{});
    // Now 1.0 s, the middle of the first window.
    started.run(0.95);
    EXPECT_EQ(availableNow(), std::vector<int>{2});
    EXPECT_EQ(model.shoot(model.center(0, scene), scene), std::nullopt) << "target 0 waits for its window";
    EXPECT_EQ(started.shootAt(2), 2);
    // Now 3.0 s, the middle of the second window.
    started.run(2.0);
    EXPECT_EQ(availableNow(), std::vector<int>{0});
    // One cycle later the downed target still has its window, and nothing else opens.
    started.run(10.0);
    EXPECT_EQ(availableNow(), std::vector<int>{});
    // The turntable of the closed window is seen edge-on.
    EXPECT_NEAR(model.targetPath(1, scene).boundingRect().width(), 2 * model.radius(scene) * 0.04, 1e-9);

    // Without motion there are no windows, so all six can be hit at one moment and in plain index
    // order.
    Started still(SportKind::mechanical, settings, false);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(still.shootAt(i), i);
    EXPECT_EQ(still.model.outcome, "targets_cleared");
}

TEST(SportModel, ARandomOrderIsAPermutationOfTheSettingsOrderDrawnAtEveryReset) {
    SportSettings settings{.randomOrder = true};
    SportModel model(SportKind::mechanical, {.settings = settings, .seed = 5});
    std::vector<std::array<int, 6>> orders;
    for (int run = 0; run < 4; ++run) {
        model.reset();
        std::array<int, 6> sorted = model.cycleOrder;
        std::sort(sorted.begin(), sorted.end());
        // The sorted draw can be compared with the settings directly because their default order
        // is already ascending, 0 to 5.
        EXPECT_EQ(sorted, settings.order);
        orders.push_back(model.cycleOrder);
    }
    // Two draws may happen to agree, so one order that differs from the first is enough.
    EXPECT_TRUE(std::any_of(orders.begin(), orders.end(), [&](const auto& o) { return o != orders[0]; }));
    // A change of the settings shows in cycleOrder after the next reset.
    model.settings.randomOrder = false;
    model.reset();
    EXPECT_EQ(model.cycleOrder, settings.order);
}

TEST(SportModel, TheGoldPlateCountsOnlyAfterTheFiveWhitePlates) {
    Started started(SportKind::duel);
    SportModel& model = started.model;
    // The gold plate is number 5. Hit too early it gives no target, but the shot is still recorded
    // with no points.
    EXPECT_EQ(started.shootAt(5), std::nullopt);
    EXPECT_EQ(model.shots.back().points, 0);
    for (int plate = 0; plate < 5; ++plate) EXPECT_EQ(started.shootAt(plate), plate);
    EXPECT_FALSE(model.finishedAt);
    // A shot on the rival's lane scores nothing.
    EXPECT_EQ(model.shoot(model.duelCenter(0, scene, true), scene), std::nullopt);
    EXPECT_EQ(started.shootAt(5), 5);
    EXPECT_EQ(model.outcome, "duel_win");
    EXPECT_TRUE(model.finishedAt);
}

TEST(SportModel, TheRivalsSixthPlateEndsTheDuelAtItsOwnTime) {
    Started started(SportKind::duel);
    SportModel& model = started.model;
    ASSERT_EQ(model.rivalTimes.size(), 6u);
    // Lands just after the third of the rival's times. Whole frames may overshoot a little, but
    // far less than the gap to the fourth plate.
    started.run(model.rivalTimes[2] + 0.01);
    EXPECT_EQ(model.rivalHits(), 3);
    EXPECT_FALSE(model.finishedAt);
    // Coarse frames of 0.37 s make it unlikely that a frame ends on a rival time. The cap on the
    // count keeps a run that never finishes from hanging the test.
    for (int i = 0; i < 10000 && !model.finishedAt; ++i) model.advance(scene, 0.37);
    EXPECT_EQ(model.outcome, "duel_loss");
    EXPECT_EQ(model.rivalHits(), 6);
    // The duration is the time of the sixth plate itself, not the end of the frame in which it
    // fell.
    EXPECT_EQ(model.snapshot().duration(), model.rivalTimes.back());
}

TEST(SportModel, TheRivalsScheduleFollowsItsIntervalFromHalfASecond) {
    // The interval is a base divided by the tempo: 0.65 / 2 = 0.325 for hard, 2.2 / 0.5 = 4.4 for
    // easy. An adaptive value is held between 0.5 and 2.5, so 0.2 gives 0.5 and 9 gives 2.5, and
    // NaN gives 1.1. The fixed difficulties have no such bounds.
    const struct {
        const char* difficulty;
        double speed;
        double adaptive;
        double interval;
    } cases[] = {
        {"hard", 2.0, 1.1, 0.325},  {"medium", 1.0, 1.1, 1.15}, {"easy", 0.5, 1.1, 4.4},
        {"adaptive", 1.0, 1.1, 1.1}, {"adaptive", 2.0, 1.1, 0.55}, {"adaptive", 1.0, 0.2, 0.5},
        {"adaptive", 1.0, 9.0, 2.5}, {"adaptive", 1.0, NAN, 1.1},
    };
    for (const auto& c : cases) {
        SportModel model(SportKind::duel,
                         {.settings = {.speed = c.speed, .difficulty = c.difficulty}, .adaptiveInterval = c.adaptive});
        EXPECT_DOUBLE_EQ(model.rivalInterval(), c.interval) << c.difficulty << " " << c.speed << " " << c.adaptive;
        model.reset();
        ASSERT_EQ(model.rivalTimes.size(), 6u);
        // The first gap is counted from 0.5 s, the others from the plate before.
        double previous = 0.5;
        for (const double t : model.rivalTimes) {
            // Each gap may stray 15% from the interval: for 1.15 s, from 0.9775 to 1.3225 s.
            EXPECT_GE(t - previous, 0.85 * c.interval - 1e-12);
            EXPECT_LE(t - previous, 1.15 * c.interval + 1e-12);
            previous = t;
        }
    }
}

// The first clock at the start signal from which frames of 0.7 s cut at a limit
// of 10 s land one ulp short of it in plain arithmetic.
std::optional<double> clockLandingShort() {
    for (int k = 1; k < 2000; ++k) {
        const double start = 0.1 * k;
        double clock = start;
        // Fourteen frames of 0.7 make 9.8 s and the fifteenth adds the last 0.2. The remaining
        // frames add only what rounding left over, which can be too small to move the clock, and
        // such a clock stays short for good.
        for (int frames = 0; frames < 20; ++frames) clock += std::min(0.7, std::max(0.0, 10.0 - (clock - start)));
        if (clock - start < 10.0) return start;
    }
    return std::nullopt;
}

TEST(SportModel, ARunLastsItsLimitExactlyAndEndsWhenRoundingFallsShort) {
    const std::optional<double> start = clockLandingShort();
    ASSERT_TRUE(start) << "no start clock lands short";
    for (const double signalAt : {0.0, *start}) {
        SportModel model(SportKind::texas, {.settings = {.limit = 10.0}, .seed = 2});
        model.reset({.awaitSignal = true, .demonstration = false});
        // Before the signal this moves only the clock, so the run starts at the clock value that
        // clockLandingShort tried.
        model.advance(scene, signalAt);
        model.beginOnSignal();
        // Fifteen frames should be enough. A model that waited for the plain difference to reach
        // 10 would still be running after thirty.
        for (int i = 0; i < 30 && !model.finishedAt; ++i) model.advance(scene, 0.7);
        ASSERT_TRUE(model.finishedAt) << "start " << signalAt;
        EXPECT_EQ(model.outcome, "time_limit");
        // Exactly the limit where a clock gives it, else the next run time above it.
        if (signalAt == 0) {
            EXPECT_EQ(model.elapsed(), 10.0);
        } else {
            // Both checks are needed: the first rules out landing short, the second allows only a
            // few units of rounding above the limit.
            EXPECT_GE(model.elapsed(), 10.0);
            EXPECT_DOUBLE_EQ(model.elapsed(), 10.0);
        }
        EXPECT_EQ(model.shoot(model.center(0, scene), scene), std::nullopt) << "no shot after the end";
    }
}

TEST(SportModel, EveryKindsDemonstrationClearsItsTargetsAndStartsAgain) {
    for (const SportKind kind : {SportKind::texas, SportKind::pendulum, SportKind::mechanical, SportKind::duel}) {
        SportModel model(kind, {.seed = 4});
        model.reset({.awaitSignal = true, .demonstration = true});
        model.beginOnSignal();
        // No shot is fired by the test, so the demonstration has to clear the targets itself,
        // within 60 s of frames.
        for (int i = 0; i < 60 * 60 && !model.finishedAt; ++i) model.advance(scene, frame);
        const std::string name(sportKindNames[static_cast<std::size_t>(kind)]);
        ASSERT_TRUE(model.finishedAt) << name;
        // The demonstration also has to be quicker than the rival, or the duel would end as a
        // loss.
        EXPECT_EQ(model.outcome, kind == SportKind::duel ? "duel_win" : "targets_cleared") << name;
        ASSERT_FALSE(model.shots.empty());
        EXPECT_EQ(model.shots.front().source, "demo");
        // 240 frames are 4 s, so the new run is about a second old and not yet over.
        for (int i = 0; i < 60 * 4; ++i) model.advance(scene, frame);
        EXPECT_FALSE(model.finishedAt) << name << " restarts 3 s after its finish";
        EXPECT_TRUE(model.demonstration);
    }
}

TEST(SportModel, TheSnapshotOfARunningDuelHoldsItsSettingsAndTheRivalsPlates) {
    Started started(SportKind::duel, {.size = 1.5});
    SportModel& model = started.model;
    // The scale multiplies the size setting: 1.5 × 1.2 = 1.8, hence the 180% in the label.
    model.changeTargetScale(1.2);
    // Just past the rival's second plate, which gives the 2 in rivalHits below.
    started.run(model.rivalTimes[1] + 0.01);
    ASSERT_EQ(started.shootAt(0), 0);
    const ArenaSession session = model.snapshot();
    EXPECT_EQ(session.status(), "active");
    EXPECT_EQ(session.outcome(), std::nullopt);
    EXPECT_EQ(session.modeLabel(), "Pojedynek sportowy / tempo 1.0 / rozmiar 180%");
    EXPECT_EQ(session.scoringMode(), "duel");
    ASSERT_NE(session.sessionSettings(), nullptr);
    const Json& extra = *session.sessionSettings();
    std::vector<std::string> keys;
    for (const auto& [key, value] : extra.items()) keys.push_back(key);
    // The nine settings come first in their own order, then the three values added for a running
    // duel.
    EXPECT_EQ(keys, (std::vector<std::string>{"speed", "size", "limit", "delayMin", "delayMax", "exposure", "randomOrder",
                                              "order", "difficulty", "rivalHits", "rivalInterval", "targetScale"}));
    EXPECT_EQ(extra["rivalHits"], 2);
    EXPECT_EQ(extra["rivalInterval"], 1.1);
    EXPECT_EQ(extra["targetScale"], 1.2);
    // Asking for an interrupted snapshot overrides the status of a run still in progress.
    EXPECT_EQ(model.snapshot({.interrupted = true}).status(), "interrupted");
}

TEST(SportModel, OutlinesFollowTheShapeOfEachTarget) {
    Started pendulum(SportKind::pendulum, {}, false);
    const SportModel& model = pendulum.model;
    const double r = model.radius(scene);
    const Point popper = model.center(0, scene);
    const QPainterPath popperPath = model.targetPath(0, scene);
    EXPECT_TRUE(popperPath.contains(QPointF(popper.x, popper.y - 1.2 * r))) << "head";
    EXPECT_TRUE(popperPath.contains(QPointF(popper.x + 0.6 * r, popper.y + 1.2 * r))) << "foot of the body";
    EXPECT_FALSE(popperPath.contains(QPointF(popper.x + 0.6 * r, popper.y - 0.2 * r))) << "beside the neck";
    const Point plate = model.center(1, scene);
    const QPainterPath octagon = model.targetPath(1, scene);
    // Nearly a full radius straight out is inside, the same distance out both ways is not, so the
    // outline cannot be a square.
    EXPECT_TRUE(octagon.contains(QPointF(plate.x + 0.95 * r, plate.y)));
    EXPECT_FALSE(octagon.contains(QPointF(plate.x + 0.95 * r, plate.y - 0.95 * r))) << "cut corner";
    // The radius follows the scene's height of 800 and comes to 25.6.
    EXPECT_DOUBLE_EQ(r, 800 * 0.032);

    Started duel(SportKind::duel, {.size = 2.0});
    const Point rival = duel.model.duelCenter(4, scene, true);
    // Plate 4 of the rival's lane, at (725, 528).
    EXPECT_EQ(rival, (Point{(0.62 + 0.105) * 1000, (0.46 + 0.2) * 800}));
    // At size 2 the plate has to reach 48.64 px from its centre, well past the plain radius of
    // 25.6.
    EXPECT_TRUE(duel.model.targetPath(4, scene, true).contains(QPointF(rival.x + 1.9 * 25.6, rival.y)));
    const Point player = pointOf(duel.model.targetPath(4, scene).boundingRect().center());
    EXPECT_NEAR(player.x, duel.model.center(4, scene).x, 1e-9);
    EXPECT_NEAR(player.x, (0.14 + 0.105) * 1000, 1e-9);
}

}  // namespace
}  // namespace tarvona
