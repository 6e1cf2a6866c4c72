/*
 * Tests RotorModel's motion, hit rules and demonstration on a fixed 1600 by 900 scene, with
 * nothing painted. Most tests build a Rotor, which resets the model and gives the start signal,
 * then move time on with run or advance and shoot at points asked from the model itself. Plate
 * centres follow from the current angle, so in motion an aim point has to be taken after the last
 * advance. Many expected values are worked out here from damping, arm length and timing, so a
 * changed constant in the model needs a matching change in these tests.
 */
#include "app/rotor_challenge/rotor_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace tarvona {
namespace {

const Size scene{1600, 900};
constexpr double frame = 1.0 / 60;

// A run begun on the signal: shots count at once, the frame turns in motion.
struct Rotor {
    // The order matters: a reset with awaitSignal leaves the model waiting, and a waiting model
    // answers no shot until beginOnSignal.
    explicit Rotor(bool motion = true) {
        model.reset({.awaitSignal = true, .demonstration = false, .motion = motion});
        model.beginOnSignal();
    }
    void run(double seconds, double step = frame) {
        // Time becomes a whole number of frames: 0.37 s at 1/60 s is 22.2, so 22 frames run.
        // Rounding instead of truncating keeps a quotient that falls just under a whole number
        // from losing a frame.
        const long frames = std::lround(seconds / step);
        for (long k = 0; k < frames; ++k) model.advance(scene, step);
    }
    RotorModel model;
};

TEST(RotorModel, WithAllSixPlatesStandingTheSpinKeepsItsSignAndDecaysByDampingAlone) {
    Rotor rotor;
    RotorModel& model = rotor.model;
    EXPECT_TRUE(RotorModel().motion) << "a new model turns";
    double previous = model.angularVelocity;
    for (int second = 1; second <= 20; ++second) {
        rotor.run(1);
        EXPECT_GT(model.angularVelocity, 0);
        EXPECT_LT(model.angularVelocity, previous);
        previous = model.angularVelocity;
        // Damping 0.1 per second, integrated in 120 sub-steps a second.
        const double damped = RotorModel::startSpin * std::pow(1 - 0.1 / 120, 120.0 * second);
        // The factor is about 0.9048 after one second and 0.135 after twenty. The tolerance leaves
        // room for rounding only; a smooth exponential already differs by some 0.00004 of the
        // starting spin after the first second.
        EXPECT_NEAR(model.angularVelocity, damped, 1e-9 * RotorModel::startSpin) << "after " << second << " s";
    }
    EXPECT_GT(model.angle, RotorModel::startAngle + 5) << "clockwise all the way";
}

TEST(RotorModel, AHitPlateLeavesAlongTheTurnInMotionAndDropsStraightDownWhenStatic) {
    for (const bool motion : {true, false}) {
        Rotor rotor(motion);
        RotorModel& model = rotor.model;
        rotor.run(0.5);
        const double angle = model.angle, spin = model.angularVelocity;
        const Point hub = RotorModel::hub(scene), centre = model.center(2, scene);
        ASSERT_EQ(model.shoot(centre, scene), 2);
        ASSERT_TRUE(model.falls[2]);
        EXPECT_EQ(model.falls[2]->center, centre);
        const Point velocity = model.falls[2]->velocity;
        if (motion) {
            const Point out = centre - hub;
            // A zero dot product means the velocity is at right angles to the arm. Its length must
            // be arm times spin, the speed of a point on a turning circle.
            EXPECT_NEAR(velocity.x * out.x + velocity.y * out.y, 0, 1e-6) << "across the arm";
            EXPECT_NEAR(std::hypot(velocity.x, velocity.y), model.arm(scene) * spin, 1e-9);
            // (-out.y, out.x) is the arm turned a quarter clockwise on a screen where y grows
            // downwards: (100, 0) becomes (0, 100). A plate thrown backwards would make this
            // product negative.
            EXPECT_GT(velocity.x * -out.y + velocity.y * out.x, 0) << "the way the frame turns";
        } else {
            EXPECT_EQ(velocity, Point{});
            rotor.run(2);
            EXPECT_EQ(model.angle, angle) << "the frame stands still";
            // A static frame keeps its stored spin although its angle never changes, so
            // angularVelocity alone does not tell whether the frame turns.
            EXPECT_EQ(model.angularVelocity, spin);
        }
    }
}

TEST(RotorModel, ArmsHubAndAFallenPlatesPlaceAreMissesAndThePlateEdgeIsAHit) {
    Rotor rotor(false);
    RotorModel& model = rotor.model;
    const Point hub = RotorModel::hub(scene);
    ASSERT_EQ(model.shoot(model.center(1, scene), scene), 1);
    // A plate's radius is 0.21 of the arm, so its face starts 0.79 of the way out and the point at
    // 0.75 is still bare arm.
    const Point misses[] = {
        hub,
        (hub + model.center(4, scene)) * 0.5,  // half-way along an arm
        hub + (model.center(3, scene) - hub) * 0.75,
        model.center(1, scene),  // where the fallen plate stood
    };
    for (const Point miss : misses) {
        EXPECT_EQ(model.targetAt(miss, scene), std::nullopt) << miss.x << ", " << miss.y;
        EXPECT_EQ(model.shoot(miss, scene), std::nullopt);
    }
    // One hit and four misses make five; targetAt only asks and records nothing.
    EXPECT_EQ(model.shots.size(), 5u) << "each miss is a recorded shot";

    // On the plate's edge: the farthest point below its centre at most one
    // radius away hits, the next one down misses.
    model.angle = 0;
    const Point centre = model.center(0, scene);
    const double r = model.radius(scene);
    EXPECT_EQ(r, 0.21 * model.arm(scene));
    const auto below = [](double y) { return std::nextafter(y, 1e9); };
    // With x equal to the centre's, the distance is the difference in y alone. The sum centre.y +
    // r may round to either side of the radius, so the loops walk one representable number at a
    // time to the last point that still counts.
    Point edge{centre.x, centre.y + r};
    while (edge.y - centre.y > r) edge.y = std::nextafter(edge.y, 0.0);
    while (below(edge.y) - centre.y <= r) edge.y = below(edge.y);
    EXPECT_EQ(model.targetAt(edge, scene), 0);
    EXPECT_EQ(model.targetAt({centre.x, below(edge.y)}, scene), std::nullopt);
}

TEST(RotorModel, PlatesNeverOverlapAndScaleWithTheTarget) {
    RotorModel model;
    for (const double scale : {0.5, 1.0, 1.5}) {
        model.changeTargetScale(scale);
        // On this scene the height decides: 0.22 × 1600 is 352 but 0.205 × 900 is 184.5, which
        // scale 0.5 halves to 92.25.
        const double arm = std::min(0.22 * scene.width, 0.205 * scene.height) * scale;
        EXPECT_DOUBLE_EQ(model.arm(scene), arm);
        const Point a = model.center(0, scene), b = model.center(1, scene);
        // Neighbouring plates are a sixth of a turn apart, and the chord of 60 degrees equals the
        // radius of the circle, here the arm.
        EXPECT_NEAR(std::hypot(a.x - b.x, a.y - b.y), arm, 1e-9);
        EXPECT_LT(2 * model.radius(scene), arm);
    }
}

TEST(RotorModel, NoPlateAnswersWhileWaitingNotReadyPausedOrFinished) {
    // Asks for the centre at each call, so a frame that has turned meanwhile cannot make the
    // answer a mere miss.
    const auto onPlate = [](RotorModel& model) { return model.targetAt(model.center(0, scene), scene); };
    Rotor waiting;
    waiting.model.reset({.awaitSignal = true, .demonstration = false});
    EXPECT_EQ(onPlate(waiting.model), std::nullopt);

    Rotor settling;
    settling.model.reset({.demonstration = false});
    // 1.4 s and then 1.6 s in total bracket the ready delay, without fixing its exact length.
    settling.run(1.4);
    EXPECT_EQ(onPlate(settling.model), std::nullopt) << "within the ready delay";
    settling.run(0.2);
    EXPECT_EQ(onPlate(settling.model), 0);

    Rotor paused;
    paused.model.togglePause();
    EXPECT_EQ(onPlate(paused.model), std::nullopt);
    EXPECT_EQ(paused.model.shoot(paused.model.center(0, scene), scene), std::nullopt);
    EXPECT_TRUE(paused.model.shots.empty());

    Rotor finished(false);
    // The frame is static and no time passes, so the sixth hit itself must set finishedAt, without
    // waiting for an advance.
    for (int plate = 0; plate < 6; ++plate) finished.model.shoot(finished.model.center(plate, scene), scene);
    ASSERT_TRUE(finished.model.finishedAt);
    EXPECT_EQ(finished.model.shoot(RotorModel::hub(scene), scene), std::nullopt);
    EXPECT_EQ(finished.model.shots.size(), 6u);
}

TEST(RotorModel, APointThatIsNotOnTheScreenIsNoShot) {
    Rotor rotor;
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    // One bad coordinate is enough to refuse the point. Unlike a miss on the scene, it must leave
    // neither a shot nor an effect.
    for (const Point point : {Point{nan, 300}, Point{400, inf}, Point{-inf, nan}}) {
        EXPECT_EQ(rotor.model.shoot(point, scene), std::nullopt);
    }
    EXPECT_TRUE(rotor.model.shots.empty());
    EXPECT_TRUE(rotor.model.effects.empty());
}

TEST(RotorModel, AFrameIsIntegratedInOneHundredTwentySubStepsASecondOfRunTime) {
    struct Case {
        double runTime;
        int steps;
    };
    // Part steps round up: 3.01 s is 361.2 sub-steps, hence 362, and 0.001 s still gets one. An
    // error of 1e-13 s must not add or drop a step, and the count stops at 432000, which is 120
    // for each second of an hour.
    for (const Case c : {Case{1.0 / 120, 1}, Case{0.001, 1}, Case{3.0, 360}, Case{3.0 + 1e-13, 360},
                         Case{3.0 - 1e-13, 360}, Case{3.01, 362}, Case{1e12, 432000}}) {
        EXPECT_EQ(RotorModel::balanceSteps(c.runTime), c.steps) << c.runTime;
    }

    // One frame of 3 s turns the frame as 360 frames of 1/120 s do, from a clock
    // whose sums round, with one plate down so the balance matters.
    Rotor once, often;
    // Both models get the same history and lose the same plate first, so any later difference
    // comes from how the 3 s are divided.
    for (Rotor* rotor : {&once, &often}) {
        rotor->run(0.37);
        ASSERT_EQ(rotor->model.shoot(rotor->model.center(4, scene), scene), 4);
    }
    once.model.advance(scene, 3.0);
    often.run(3.0, 1.0 / 120);
    EXPECT_NEAR(once.model.angle, often.model.angle, 1e-9);
    EXPECT_NEAR(once.model.angularVelocity, often.model.angularVelocity, 1e-9);
    EXPECT_NE(once.model.angularVelocity, RotorModel::startSpin);
}

TEST(RotorModel, WithOnePlateLeftTheFrameSwingsAndComesToRestWithThePlateBelowTheHub) {
    Rotor rotor;
    RotorModel& model = rotor.model;
    // No time passes between the shots, so plate 5 is left alone on a frame that still has its
    // full starting spin.
    for (int plate = 0; plate < 5; ++plate) ASSERT_EQ(model.shoot(model.center(plate, scene), scene), plate);
    int reversals = 0;
    double previous = model.angularVelocity;
    // 3000 steps of 0.1 s are 300 s, long enough for the damping to end the swing.
    for (int step = 0; step < 3000; ++step) {
        model.advance(scene, 0.1);
        if ((model.angularVelocity > 0) != (previous > 0)) ++reversals;
        previous = model.angularVelocity;
    }
    EXPECT_GE(reversals, 4) << "damped swings";
    const Point hub = RotorModel::hub(scene), last = model.center(5, scene);
    EXPECT_NEAR(last.x, hub.x, 0.01);
    EXPECT_NEAR(last.y, hub.y + model.arm(scene), 0.01);
    EXPECT_NEAR(model.angularVelocity, 0, 1e-4);
}

TEST(RotorModel, TheDemonstrationKnocksOppositePlatesDownEvery1_1SecondsAndRestarts3SecondsAfter) {
    RotorModel model;
    model.reset({.demonstration = true});
    std::vector<std::pair<int, double>> hits;
    // Six hits 1.1 s apart end near 6.6 s; the limit of 12 s makes a stalled demonstration fail
    // instead of looping forever.
    for (int step = 0; step < 60 * 12 && !model.finishedAt; ++step) {
        const std::size_t before = model.shots.size();
        model.advance(scene, frame);
        if (model.shots.size() > before) {
            const ArenaShot& shot = model.shots.back();
            ASSERT_TRUE(shot.target) << "the demonstration never misses";
            EXPECT_EQ(shot.source, "demo");
            hits.emplace_back(*shot.target, shot.time);
        }
    }
    ASSERT_EQ(hits.size(), 6u);
    const int order[] = {0, 3, 1, 4, 2, 5};
    for (std::size_t k = 0; k < hits.size(); ++k) {
        EXPECT_EQ(hits[k].first, order[k]);
        // 1.1 s is exactly 66 frames, so the summed clock can land a hair below the due time,
        // which the 1e-9 allows for.
        EXPECT_GE(hits[k].second, 1.1 * double(k + 1) - 1e-9);
        EXPECT_LT(hits[k].second, 1.1 * double(k + 1) + frame);
    }
    ASSERT_TRUE(model.finishedAt);
    // Copied now because the restart clears finishedAt. The clock runs on through the restart, so
    // the two can still be compared afterwards.
    const double finished = *model.finishedAt;
    while (!model.shots.empty()) {
        ASSERT_LE(model.clock - finished, 3 + frame) << "a new run begins 3 s after the finish";
        model.advance(scene, frame);
    }
    EXPECT_GT(model.clock - finished, 3);
    EXPECT_FALSE(model.finishedAt);
    // Exact equality holds only if the advance that restarts the run does not also turn the new
    // frame.
    EXPECT_EQ(model.angle, RotorModel::startAngle);
    EXPECT_EQ(model.angularVelocity, RotorModel::startSpin);
    EXPECT_TRUE(model.demonstration);
}

TEST(RotorModel, AResetBringsTheFrameBackAndNamesTheMode) {
    Rotor rotor;
    RotorModel& model = rotor.model;
    EXPECT_EQ(model.sceneName(), "Rotor Challenge");
    EXPECT_EQ(model.modeLabel(), "Obrót / zmienne wyważenie");
    model.shoot(model.center(0, scene), scene);
    rotor.run(2);
    model.reset({.motion = false});
    EXPECT_EQ(model.angle, RotorModel::startAngle);
    EXPECT_EQ(model.angularVelocity, RotorModel::startSpin);
    EXPECT_FALSE(model.falls[0]);
    EXPECT_FALSE(model.hitTimes[0]);
    EXPECT_EQ(model.modeLabel(), "Statyczne");
    EXPECT_EQ(model.snapshot().modeLabel(), "Statyczne");
}

}  // namespace
}  // namespace tarvona
