#pragma once

#include <optional>

#include "app/stage/core/plane_geometry.h"

namespace tarvona {

// The launching machine's box in a scene of size: s = 0.13 min(W, H), 1.4 s wide
// and s tall, centred at 0.53 W, its bottom 112 pixels above the scene's bottom.
Rect clayLauncherRect(Size size);

// Where clays leave the machine, in fractions of the scene: 22 % across and 22 %
// down the launcher's box.
Point clayLaunchOrigin(Size size);

// One launched clay of the clay range. Times are elapsed run seconds; flight time
// is (elapsed − launchTime) × speed. A clay flies for flightSpan() units of flight
// time, then it has escaped unless it was hit before. Subclasses change the path,
// size, turn and shape; the hit test follows them.
class FlyingClay {
public:
    FlyingClay(int index, double launchTime, double drift, double lift, double speed)
        : index(index), launchTime(launchTime), drift(drift), lift(lift), speed(speed) {}
    virtual ~FlyingClay() = default;

    const int index;                // position in the run's list, its target number in shots
    const double launchTime;        // the scheduled launch time, not the frame that made it
    const double drift;             // sideways travel per unit of flight time, fractions of W
    const double lift;              // initial rise per unit of flight time, fractions of H
    const double speed;             // units of flight time per second
    std::optional<double> hitTime{};  // elapsed time of the hit

    virtual double flightSpan() const { return 2.6; }

    double flightTime(double elapsed) const { return (elapsed - launchTime) * speed; }
    bool isHit() const { return hitTime.has_value(); }
    // In the air and not hit.
    bool active(double elapsed) const;
    bool escaped(double elapsed) const;
    // When the clay stops counting as pending: its hit, else the end of its flight.
    double resolvedAt() const;

    // Centre in fractions of the scene.
    virtual Point position(Size size, double elapsed) const;
    // Radius in pixels at a size factor.
    virtual double radius(Size size, double elapsed, double scale) const;
    // Turn of the ellipse's long axis, radians.
    virtual double tilt(double elapsed) const;
    // Short axis over long axis.
    virtual double aspectRatio() const { return 0.42; }

    // Whether a point in pixels lies on the flying clay (the turned ellipse, its
    // boundary included). False when the clay does not fly or has no size.
    bool contains(Point point, Size size, double elapsed, double scale) const;

protected:
    // Flight time clamped to the flight span.
    double clampedFlight(double elapsed) const;
};

}  // namespace tarvona
