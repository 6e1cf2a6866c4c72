/*
 * Works out where a launched clay is, how large and how turned it appears, and whether a point
 * lies on it. The path, size and turn all start from flight time, the seconds since launch scaled
 * by the clay's speed. The hit test calls the virtual position, radius, tilt and aspect ratio, so
 * a subclass that changes one of them also changes what can be hit.
 */
#include "app/clay_range/core/flying_clay.h"

#include <algorithm>
#include <cmath>

namespace tarvona {

Rect clayLauncherRect(Size size) {
    const double s = 0.13 * std::min(size.width, size.height);
    const double width = 1.4 * s;
    const double left = 0.53 * size.width - width / 2;
    const double bottom = size.height - 112;
    return {left, bottom - s, left + width, bottom};
}

Point clayLaunchOrigin(Size size) {
    const Rect box = clayLauncherRect(size);
    return {(box.left + 0.22 * box.width()) / size.width, (box.top + 0.22 * box.height()) / size.height};
}

// At exactly flightSpan() an unhit clay stops being active and counts as escaped; before its
// launch it is neither.
bool FlyingClay::active(double elapsed) const {
    const double t = flightTime(elapsed);
    return !hitTime && t >= 0 && t < flightSpan();
}

bool FlyingClay::escaped(double elapsed) const { return !hitTime && flightTime(elapsed) >= flightSpan(); }

double FlyingClay::resolvedAt() const { return hitTime ? *hitTime : launchTime + flightSpan() / speed; }

double FlyingClay::clampedFlight(double elapsed) const { return std::clamp(flightTime(elapsed), 0.0, flightSpan()); }

Point FlyingClay::position(Size size, double elapsed) const {
    const double t = clampedFlight(elapsed);
    const Point origin = clayLaunchOrigin(size);
    // y grows downwards, so the clay climbs until t = lift / 0.24: a lift of 0.48 peaks at t = 2,
    // 0.48 of the scene height above the origin.
    return {origin.x + drift * t, origin.y - lift * t + 0.12 * t * t};
}

double FlyingClay::radius(Size size, double elapsed, double scale) const {
    const double t = clampedFlight(elapsed);
    return std::min(size.width, size.height) * 0.025 * (1 - 0.55 * t / 2.6) * scale;
}

double FlyingClay::tilt(double elapsed) const { return 0.36 * std::sin(4 * flightTime(elapsed) + index); }

bool FlyingClay::contains(Point point, Size size, double elapsed, double scale) const {
    if (!active(elapsed)) return false;
    const Point fraction = position(size, elapsed);
    const double dx = point.x - fraction.x * size.width;
    const double dy = point.y - fraction.y * size.height;
    const double r = radius(size, elapsed, scale);
    // Guards the divisions below; written as a negation it also rejects a NaN radius.
    if (!(r > 0)) return false;
    const double theta = tilt(elapsed);
    // Turns the offset back by the tilt, into the ellipse's own axes.
    const double along = dx * std::cos(theta) + dy * std::sin(theta);
    const double across = -dx * std::sin(theta) + dy * std::cos(theta);
    const double shortAxis = r * aspectRatio();
    return along * along / (r * r) + across * across / (shortAxis * shortAxis) <= 1;
}

}  // namespace tarvona
