/*
 * Drives a SportingModel through reset, the start signal and advance, then reads the clays it has
 * launched, the labels and the snapshot. The order matters: these sessions wait for the signal, so
 * time is advanced only after beginOnSignal. The last test builds SportingClay objects directly
 * and checks their geometry, where positions are fractions of the scene and radii are pixels.
 */
#include "app/sport_scenes/sporting_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tarvona {
namespace {

const Size scene{1280, 720};

// Keeps the order of the model's clays, which the fixed programs are compared by. The cast is to a
// reference, so a clay of another type throws std::bad_cast instead of being skipped.
std::vector<SportingFlight> flightsOf(const ClayModel& model) {
    std::vector<SportingFlight> flights;
    for (const auto& clay : model.clays) flights.push_back(dynamic_cast<const SportingClay&>(*clay).flight);
    return flights;
}

TEST(SportingModel, FixedProgramsChooseTheFlightByDirection) {
    using enum SportingFlight;
    // With motion off, the random direction is a fixed cycle of four flights, and the fifth clay
    // starts it again. The other directions repeat one flight.
    const struct {
        ClayDirection direction;
        std::vector<SportingFlight> flights;
    } cases[] = {
        {ClayDirection::random, {crossingRight, crossingLeft, highArc, rabbit, crossingRight}},
        {ClayDirection::left, {crossingLeft, crossingLeft, crossingLeft, crossingLeft, crossingLeft}},
        {ClayDirection::right, {crossingRight, crossingRight, crossingRight, crossingRight, crossingRight}},
        {ClayDirection::away, {highArc, highArc, highArc, highArc, highArc}},
    };
    for (const auto& c : cases) {
        SportingModel model({.interval = 0.5, .direction = c.direction}, 4);
        model.reset({.awaitSignal = true, .demonstration = false, .motion = false});
        model.beginOnSignal();
        // Five launches fit in this time: at 0.65, 1.15, 1.65, 2.15 and 2.65 s, with the 0.65 s
        // lead that the duration test below uses.
        model.advance(scene, 2.7);
        EXPECT_EQ(flightsOf(model), c.flights) << static_cast<int>(c.direction);
    }
}

TEST(SportingModel, RandomTrajectoriesDrawEveryFlight) {
    SportingModel model({.interval = 0.4}, 9);
    model.reset({.awaitSignal = true, .demonstration = false, .motion = true});
    model.beginOnSignal();
    model.advance(scene, 20);
    // Indexed by the enumerator's value, so the array needs one place for each flight.
    bool seen[4] = {};
    for (const SportingFlight flight : flightsOf(model)) seen[static_cast<int>(flight)] = true;
    EXPECT_TRUE(seen[0] && seen[1] && seen[2] && seen[3]);
    EXPECT_EQ(model.modeLabel(), "Sporting / loty poprzeczne, wysoki łuk i zając / 25 rzutek / pojedyncze / losowy tor / co 0.4 s");
    EXPECT_EQ(model.sceneName(), "Sporting Clays");
    EXPECT_EQ(model.snapshot().sceneName(), "Sporting Clays");
}

TEST(SportingModel, AClayFliesItsLongerFlightAtItsLaunchSpeed) {
    SportingModel model({.count = 1, .speed = 1.25}, 4);
    model.reset({.awaitSignal = true, .demonstration = false});
    model.beginOnSignal();
    model.advance(scene, 1);
    model.settings.speed = 0.6;  // a later change leaves the clay in the air as it was thrown
    ASSERT_EQ(model.clays.size(), 1u);
    EXPECT_EQ(model.clays[0]->speed, 1.25);
    // The clay lands at 0.65 + 3.8 / 1.25 = 3.69 s, so three more steps are enough and the limit
    // of ten only stops an endless loop. The duration must be 3.69 and not the 4 s reached by the
    // last step.
    for (int i = 0; i < 10 && !model.finishedAt; ++i) model.advance(scene, 1);
    EXPECT_EQ(model.outcome, "target_limit");
    EXPECT_DOUBLE_EQ(model.snapshot().duration(), 0.65 + 3.8 / 1.25);
}

TEST(SportingClay, FlightsFollowTheirPathsAndPairsBowApart) {
    const SportingClay even(0, 0, 0.1, 0.5, 1, SportingFlight::crossingRight);
    const SportingClay odd(1, 0, 0.1, 0.5, 1, SportingFlight::crossingRight);
    EXPECT_NEAR(even.position(scene, 0).x, 0.08, 1e-12);
    EXPECT_NEAR(even.position(scene, 3.8).x, 0.92, 1e-12);
    // At mid-flight each clay of a pair is bowed 0.035 of the height away from the shared path, in
    // opposite directions: the even one is at 0.335 and the odd one at 0.405.
    EXPECT_NEAR(odd.position(scene, 1.9).y - even.position(scene, 1.9).y, 0.07, 1e-12);
    EXPECT_NEAR(even.position(scene, 1.9).y, 0.75 - 0.38 - 0.035, 1e-12);
    // A crossing clay shrinks to 0.65 of its starting size by the end of its flight, here 18.72 to
    // 12.168 pixels. The rabbit below keeps its size.
    EXPECT_NEAR(even.radius(scene, 3.8, 1), 720 * 0.026 * 0.65, 1e-9);
    EXPECT_DOUBLE_EQ(even.aspectRatio(), 0.42);
    EXPECT_DOUBLE_EQ(even.flightSpan(), 3.8);

    const SportingClay rabbit(2, 0, 0, 0.5, 1, SportingFlight::rabbit);
    EXPECT_DOUBLE_EQ(rabbit.radius(scene, 0, 1.5), rabbit.radius(scene, 3, 1.5));
    EXPECT_DOUBLE_EQ(rabbit.aspectRatio(), 1);
    EXPECT_DOUBLE_EQ(rabbit.tilt(0.3), 3);
    // A rolling disc is hit like a circle: 0.9 r off its centre in any direction.
    const Point p = rabbit.position(scene, 1);
    const double r = rabbit.radius(scene, 1, 1);
    for (const double angle : {0.0, 0.8, 1.57, 2.5}) {
        // The position is scaled by width and height separately, while the radius is already in
        // pixels. An ellipse with the 0.42 ratio of the other flight would contain such a point
        // only near its long axis.
        const Point at{p.x * scene.width + 0.9 * r * std::cos(angle), p.y * scene.height + 0.9 * r * std::sin(angle)};
        EXPECT_TRUE(rabbit.contains(at, scene, 1, 1)) << angle;
    }
}

}  // namespace
}  // namespace tarvona
