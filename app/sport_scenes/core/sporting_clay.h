#pragma once

#include "app/clay_range/core/flying_clay.h"

namespace tarvona {

// The flights of sporting clays, thrown from three machines across a lake.
enum class SportingFlight {
    crossingRight = 0,  // from the left machine across to the right, a high arc
    crossingLeft = 1,   // from the right machine across to the left, a lower arc
    highArc = 2,        // from the centre machine up and back down, drifting sideways
    rabbit = 3,         // rolled from the left machine along the ground, hopping
};

// One clay of sporting clays: longer flights on four paths. The two clays of a
// pair bow apart, the odd one below its path and the even one above. The rabbit
// keeps its size, spins and is seen edge-on as a full disc.
class SportingClay : public FlyingClay {
public:
    SportingClay(int index, double launchTime, double drift, double lift, double speed, SportingFlight flight)
        : FlyingClay(index, launchTime, drift, lift, speed), flight(flight) {}

    const SportingFlight flight;

    double flightSpan() const override { return 3.8; }
    Point position(Size size, double elapsed) const override;
    double radius(Size size, double elapsed, double scale) const override;
    double tilt(double elapsed) const override;
    double aspectRatio() const override;
};

}  // namespace tarvona
