/*
 * Computes where a sporting clay is, how large and how tilted, from the time since launch.
 * Positions are fractions of the picture, with y growing downwards, and follow the share c of the
 * flight span that has passed.
 */
#include "app/sport_scenes/core/sporting_clay.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarvona {

Point SportingClay::position(Size, double elapsed) const {
    const double t = clampedFlight(elapsed);
    const double c = t / flightSpan();
    const double arc = std::sin(std::numbers::pi * c);
    Point p;
    switch (flight) {
        case SportingFlight::crossingRight: p = {0.08 + 0.84 * c, 0.75 - 0.38 * arc}; break;
        case SportingFlight::crossingLeft: p = {0.92 - 0.84 * c, 0.75 - 0.3 * arc}; break;
        // Starts at 0.77, peaks near 0.36 just past half-time and ends at 0.67.
        case SportingFlight::highArc: p = {0.5 + drift * t * 0.35, 0.77 - 1.55 * c + 1.45 * c * c}; break;
        case SportingFlight::rabbit:
            // The absolute sine makes ten hops over the flight.
            p = {0.08 + 0.84 * c, 0.78 - 0.018 * std::abs(std::sin(10 * std::numbers::pi * c))};
            break;
    }
    // The bow is zero at both ends, so a pair parts only in mid-flight.
    p.y += (index % 2 != 0 ? 0.035 : -0.035) * arc;
    return p;
}

double SportingClay::radius(Size size, double elapsed, double scale) const {
    const double full = std::min(size.width, size.height) * 0.026 * scale;
    if (flight == SportingFlight::rabbit) return full;
    // Shrinks evenly to 65 % at the flight's end.
    return full * (1 - 0.35 * clampedFlight(elapsed) / flightSpan());
}

double SportingClay::tilt(double elapsed) const {
    if (flight == SportingFlight::rabbit) return 10 * flightTime(elapsed);
    return FlyingClay::tilt(elapsed);
}

double SportingClay::aspectRatio() const { return flight == SportingFlight::rabbit ? 1.0 : FlyingClay::aspectRatio(); }

}  // namespace tarvona
