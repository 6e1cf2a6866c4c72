/*
 * Checks the rules of a ten-shot series on one ring target, either fixed or shown and hidden in
 * cycles. Tests start a run through the fixture, place shots in units of the target's radius, and
 * read back points, stored positions and the session summary. The motion flag selects the exposure
 * mode, in which the run time decides whether a shot can hit. A counter on the model's changed
 * signal shows whether a call had a visible effect, which matters most where a call must be
 * refused.
 */
#include "app/precision_lab/precision_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarvona {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// A 1000 × 800 scene: the target stands at (540, 440) with a radius of 188.
const Size scene{1000, 800};

class PrecisionModelTest : public ::testing::Test {
protected:
    // Members are built before the constructor body runs, so both the model and the counter exist
    // when the signal is connected.
    PrecisionModelTest() { QObject::connect(&model, &ArenaModel::changed, [this] { ++notifications; }); }

    // A manual run after the start signal, at run time `seconds`.
    void startRun(bool exposureMode, double seconds = 0) {
        // A reset also drops the shots of the run before, which lets tests call this once for each
        // case and then expect exactly one shot.
        model.reset({.awaitSignal = true, .demonstration = false, .motion = exposureMode});
        model.beginOnSignal();
        // With 0 seconds no step is made and the run stays at its very start; the model ignores a
        // zero step anyway.
        if (seconds > 0) model.advance(scene, seconds);
    }
    // A point at `radii` target radii to the right of the centre.
    Point rightOfCentre(double radii) const {
        // The centre is taken from the same scene the shot is tested against; 0.55 radii gives x
        // 540 + 103.4 = 643.4.
        const Point c = model.center(0, scene);
        return {c.x + radii * model.radius(scene), c.y};
    }

    PrecisionModel model;
    int notifications = 0;
};

TEST_F(PrecisionModelTest, OpensAsAFixedTargetOfATenShotRingSeries) {
    EXPECT_FALSE(model.motion);
    EXPECT_EQ(model.exposure, 3);
    const auto expectCentre = [this](Size size, Point expected) {
        EXPECT_NEAR(model.center(0, size).x, expected.x, 1e-9);
        EXPECT_NEAR(model.center(0, size).y, expected.y, 1e-9);
    };
    expectCentre(scene, {540, 440});
    // 188 is 0.235 of the height of 800, while the 114 of the smaller scene is 0.19 of its 600.
    // The centre moves from 0.55 to 0.52 of the height.
    EXPECT_DOUBLE_EQ(model.radius(scene), 188);
    // Narrow scenes keep the target a little higher and smaller.
    expectCentre({800, 600}, {432, 312});
    EXPECT_DOUBLE_EQ(model.radius({800, 600}), 114);
    EXPECT_EQ(model.modeLabel(), "Stała tarcza");
    // Set directly on the field, without a reset, so the label has to be worked out from the
    // current state each time.
    model.motion = true;
    EXPECT_EQ(model.modeLabel(), "Ekspozycja 3 s / przerwa 2 s");
}

TEST_F(PrecisionModelTest, ScoresTheRingByTheDistanceFromTheCentre) {
    struct Case {
        double radii;
        std::optional<int> target;
        // Each ring is a tenth of the radius wide, and a shot on a line gets the higher value: 0.1
        // still scores 10 and 1.0 still scores 1. 0.55 lies in the sixth ring from the centre and
        // scores 5. Just past the edge, 1.01 is a miss.
        int points;
    } cases[] = {{0, 0, 10}, {0.1, 0, 10}, {0.55, 0, 5}, {1.0, 0, 1}, {1.01, std::nullopt, 0}, {1.6, std::nullopt, 0}};
    for (const Case& c : cases) {
        startRun(false, 0.5);
        EXPECT_EQ(model.shoot(rightOfCentre(c.radii), scene), c.target) << c.radii;
        ASSERT_EQ(model.shots.size(), 1u);
        EXPECT_EQ(model.shots[0].points, c.points) << c.radii;
        // The fixed target keeps every shot's place, misses included.
        ASSERT_TRUE(model.shots[0].x.has_value()) << c.radii;
        // Places are stored relative to the centre in radii, not in pixels, so they don't depend
        // on the size of the scene.
        EXPECT_NEAR(*model.shots[0].x, c.radii, 1e-12);
        EXPECT_NEAR(*model.shots[0].y, 0, 1e-12);
    }
}

TEST_F(PrecisionModelTest, AFixedModeMissCountsInTheGroup) {
    startRun(false, 0.5);
    model.shoot(rightOfCentre(0), scene);
    model.shoot(rightOfCentre(1.4), scene);
    const ArenaSession session = model.snapshot();
    EXPECT_EQ(session.group().size(), 2u);
    // The mean of 0 and 1.4 is 0.7, and the two shots lie 1.4 apart; leaving out the miss would
    // make both values 0.
    EXPECT_NEAR(*session.groupX(), 0.7, 1e-12);
    EXPECT_NEAR(*session.groupSpread(), 1.4, 1e-12);
    EXPECT_EQ(model.cleared(), 1);
    EXPECT_EQ(model.hudResult(), "10");
}

TEST_F(PrecisionModelTest, ExposureCyclesFiveSecondsAndOnlyAFullyShownTargetCanBeHit) {
    // Exposure 3 s and a 2 s break; fading in over 0.2 s and out over 0.2 s.
    struct Case {
        double time;
        // The target is hittable between 0.2 s and 2.8 s of each cycle. 5.1 s is 0.1 s into the
        // second cycle and still fading in; 7.9 s is 2.9 s into it and already fading out.
        bool hittable;
    } cases[] = {{0.1, false}, {0.25, true}, {1.0, true}, {2.75, true}, {2.85, false},
                 {3.5, false}, {4.9, false}, {5.1, false}, {5.3, true}, {7.9, false}};
    for (const Case& c : cases) {
        startRun(true, c.time);
        EXPECT_NEAR(model.exposurePhase(), std::fmod(c.time, 5), 1e-9) << c.time;
        EXPECT_EQ(model.exposed(), c.hittable) << c.time;
        // The query and the shot that follows have to agree at the same moment.
        EXPECT_EQ(model.targetAt(rightOfCentre(0), scene).has_value(), c.hittable) << c.time;
        const std::optional<int> target = model.shoot(rightOfCentre(0), scene);
        ASSERT_EQ(model.shots.size(), 1u) << c.time;  // counted towards the ten either way
        const ArenaShot& shot = model.shots[0];
        EXPECT_EQ(target.has_value(), c.hittable) << c.time;
        EXPECT_EQ(shot.points, c.hittable ? 10 : 0) << c.time;
        // A shot at a target that isn't fully shown gets no place, unlike a miss on the fixed
        // target, which keeps its own.
        EXPECT_EQ(shot.x.has_value(), c.hittable) << c.time;
    }
}

TEST_F(PrecisionModelTest, TheTenthShotFinishesTheRunAndLaterShotsAreRefused) {
    startRun(false, 0.5);
    for (int shot = 1; shot <= 9; ++shot) model.shoot(rightOfCentre(2), scene);  // misses count too
    EXPECT_FALSE(model.finishedAt.has_value());
    model.shoot(rightOfCentre(0.3), scene);
    ASSERT_TRUE(model.finishedAt.has_value());
    EXPECT_EQ(model.snapshot().status(), "complete");

    model.advance(scene, 0.5);
    // Taken after the advance, so that only a notification from the refused shot could change the
    // count.
    const int before = notifications;
    EXPECT_EQ(model.shoot(rightOfCentre(0), scene), std::nullopt);
    EXPECT_EQ(model.shots.size(), 10u);
    EXPECT_EQ(notifications, before);
    // Progress counts shots and not hits: nine of these ten missed. The result of 8 comes from the
    // single hit at 0.3 radii.
    EXPECT_EQ(model.progress(), 10);
    EXPECT_EQ(model.hudResult(), "8");
}

TEST_F(PrecisionModelTest, ExposureStaysWithinOneToTenSeconds) {
    model.exposure = 1;
    model.changeExposure(-1);
    EXPECT_EQ(model.exposure, 1);
    model.exposure = 10;
    model.changeExposure(+1);
    EXPECT_EQ(model.exposure, 10);
    // A change that stops at a limit still notifies, while writing the field directly does not, so
    // the two calls account for the whole count.
    EXPECT_EQ(notifications, 2);

    // With 1 s the target is fully shown from 0.2 s to 0.8 s of each 3 s cycle.
    model.exposure = 1;
    // The exposure set above survives the reset inside startRun(); otherwise the cycle would not
    // be 3 s long.
    startRun(true);
    const double step = 0.001;
    int shownSteps = 0;
    // 3000 steps of 1 ms are exactly one cycle of 1 s exposure and 2 s break. The tolerance below
    // allows three steps of error at the borders.
    for (int i = 0; i < 3000; ++i) {
        model.advance(scene, step);
        if (model.exposed()) ++shownSteps;
    }
    EXPECT_NEAR(shownSteps * step, 0.6, 0.003);
}

TEST_F(PrecisionModelTest, RefusesPointsAndStepsThatAreNotFinite) {
    startRun(false, 0.5);
    const double clock = model.clock;
    const int before = notifications;
    const Point c = model.center(0, scene);
    // Comparisons with NaN are false, so a distance check alone might let such a point through;
    // each coordinate is tried on its own.
    for (const Point p : {Point{nan, c.y}, Point{c.x, nan}, Point{infinity, c.y}, Point{c.x, -infinity}}) {
        EXPECT_EQ(model.shoot(p, scene), std::nullopt);
    }
    // Zero and negative steps are in the list too, since time may not stand still with a
    // notification or run backwards.
    for (const double dt : {infinity, nan, -infinity, 0.0, -0.1}) model.advance(scene, dt);
    // A scene of no size has no target to place a shot on.
    EXPECT_EQ(model.shoot(c, {0, 0}), std::nullopt);
    // A refused shot leaves no trace at all, whereas a miss is recorded and uses up one of the
    // ten.
    EXPECT_TRUE(model.shots.empty());
    EXPECT_TRUE(model.effects.empty());
    EXPECT_EQ(model.clock, clock);
    EXPECT_EQ(notifications, before);
}

TEST_F(PrecisionModelTest, DemonstrationShootsATightGroupWhileTheTargetIsShownAndStartsAgain) {
    model.reset({.awaitSignal = true, .demonstration = true, .motion = true});
    model.beginOnSignal();
    const double frame = 1.0 / 60;
    while (!model.finishedAt && model.clock < 60) model.advance(scene, frame);
    ASSERT_TRUE(model.finishedAt.has_value());
    ASSERT_EQ(model.shots.size(), 10u);
    for (const ArenaShot& shot : model.shots) {
        EXPECT_EQ(shot.source, "demo");
        EXPECT_EQ(shot.target, 0);
        EXPECT_GE(shot.points.value_or(0), 8);
        // Never in a fade or the break: every shot has its place.
        const double phase = std::fmod(shot.time, 5);
        // The window of full visibility, 0.2 s to 2.8 s, widened by 1 ms for the rounding in
        // summed frame times.
        EXPECT_TRUE(phase >= 0.199 && phase <= 2.801) << shot.time;
        EXPECT_TRUE(shot.x.has_value());
    }
    // Starts at the second shot, the first to have one before it.
    for (std::size_t i = 1; i < model.shots.size(); ++i) EXPECT_GE(*model.shots[i].split, 0.8 - 1e-9);

    // Started again 4 s after the finish, still a demonstration in exposure mode.
    const double finished = *model.finishedAt;
    while (model.clock - finished < 3.9) model.advance(scene, frame);
    // The loop above stops between 3.9 s and about 3.92 s after the finish, still short of the
    // restart; the next 0.2 s crosses the 4 s mark.
    EXPECT_EQ(model.shots.size(), 10u);
    model.advance(scene, 0.2);
    EXPECT_TRUE(model.shots.empty());
    EXPECT_TRUE(model.demonstration);
    EXPECT_TRUE(model.motion);
}

TEST_F(PrecisionModelTest, ManualShotsAreRefusedInADemonstrationAndBeforeTheSignal) {
    model.reset({.awaitSignal = true, .demonstration = false});
    EXPECT_EQ(model.shoot(rightOfCentre(0), scene), std::nullopt);
    model.beginOnSignal();
    // This run is manual, so a shot marked as automatic is refused even though the signal has been
    // given.
    EXPECT_EQ(model.shoot(rightOfCentre(0), scene, {.automatic = true}), std::nullopt);
    EXPECT_TRUE(model.shots.empty());
    EXPECT_EQ(model.shoot(rightOfCentre(0), scene, {.source = "laser"}), 0);
    EXPECT_EQ(model.shots.at(0).source, "laser");
}

TEST_F(PrecisionModelTest, ASessionIsARingSeriesWithItsModeAndPoints) {
    startRun(true, 1);
    // At 1 s the target is fully shown, so both shots hit. They score 10 and 1, which gives the
    // total of 11 below.
    model.shoot(rightOfCentre(0.05), scene);
    model.shoot(rightOfCentre(0.95), scene);
    const ArenaSession session = model.snapshot();
    EXPECT_EQ(session.sceneName(), "Precision Lab");
    EXPECT_EQ(session.scoringMode(), "rings");
    EXPECT_EQ(session.goalCount(), 10);
    EXPECT_EQ(session.modeLabel(), "Ekspozycja 3 s / przerwa 2 s");
    EXPECT_TRUE(session.moving());
    EXPECT_EQ(session.totalPoints(), 11);
    EXPECT_EQ(model.hudLabel(), "Strzały / punkty");
}

}  // namespace
}  // namespace tarvona
