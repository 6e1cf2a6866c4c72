/*
 * Reads, writes and plays the waypoint path of a target. Reading checks shape, count and ranges
 * and throws at the first breach, while writing and copying check nothing, so a motion changed in
 * code can hold values that reading would refuse. Playing keeps no state: the position follows
 * from the base point, the time and the fields alone, so times may be asked for in any order.
 */
#include "app/stage/core/scene_target_motion.h"

#include <algorithm>
#include <cmath>

namespace tarvona {
namespace {

// Both ends of the range are allowed. A missing key throws just like a wrong type, so a stored
// path never falls back to the field defaults.
double finiteIn(const Json& object, const char* key, double low, double high) {
    auto found = object.find(key);
    if (found == object.end() || !found->is_number()) throw SceneTargetMotionFormatError();
    const double x = found->get<double>();
    if (!std::isfinite(x) || x < low || x > high) throw SceneTargetMotionFormatError();
    return x;
}

bool boolean(const Json& object, const char* key) {
    auto found = object.find(key);
    if (found == object.end() || !found->is_boolean()) throw SceneTargetMotionFormatError();
    return found->get<bool>();
}

double unitCoordinate(const Json& value) {
    if (!value.is_number()) throw SceneTargetMotionFormatError();
    const double x = value.get<double>();
    if (!std::isfinite(x) || x < 0 || x > 1) throw SceneTargetMotionFormatError();
    return x;
}

}  // namespace

SceneTargetMotion SceneTargetMotion::fromJson(const Json& value) {
    if (!value.is_object()) throw SceneTargetMotionFormatError();
    auto points = value.find("waypoints");
    if (points == value.end() || !points->is_array() || points->empty() || points->size() > 16) {
        throw SceneTargetMotionFormatError();
    }
    SceneTargetMotion motion;
    for (const Json& point : *points) {
        if (!point.is_array() || point.size() != 2) throw SceneTargetMotionFormatError();
        motion.waypoints.push_back({unitCoordinate(point[0]), unitCoordinate(point[1])});
    }
    motion.seconds = finiteIn(value, "seconds", 0.1, 3600);
    motion.delay = finiteIn(value, "delay", 0, 86400);
    motion.loop = boolean(value, "loop");
    motion.pingPong = boolean(value, "pingPong");
    return motion;
}

Json SceneTargetMotion::toJson() const {
    Json points = Json::array();
    for (const auto& p : waypoints) points.push_back(Json::array({p.x, p.y}));
    Json out = Json::object();
    out["waypoints"] = std::move(points);
    out["seconds"] = seconds;
    out["delay"] = delay;
    out["loop"] = loop;
    out["pingPong"] = pingPong;
    return out;
}

SceneTargetMotion SceneTargetMotion::copyWith(const Changes& c) const {
    SceneTargetMotion m = *this;
    if (c.waypoints) m.waypoints = *c.waypoints;
    m.seconds = c.seconds.value_or(m.seconds);
    m.delay = c.delay.value_or(m.delay);
    m.loop = c.loop.value_or(m.loop);
    m.pingPong = c.pingPong.value_or(m.pingPong);
    return m;
}

Point SceneTargetMotion::positionAt(Point base, double t) const {
    if (!std::isfinite(t) || t <= delay || waypoints.empty()) return base;
    const double span = pingPong ? 2.0 : 1.0;
    // p counts passes: 0 at base, 1 at the last waypoint and, with pingPong, 2 back at base. With
    // seconds 4 and delay 1, t = 4 gives p = 0.75.
    double p = (t - delay) / seconds;
    // A seconds of 0 divides to infinity, which must not reach fmod or the index below.
    if (!std::isfinite(p)) return base;
    if (loop) {
        p = std::fmod(p, span);
        if (p < 0) p += span;
    } else {
        p = std::clamp(p, 0.0, span);
    }
    // Folds the way back onto the way out: 1.25 becomes 0.75.
    if (pingPong && p > 1) p = 2 - p;
    const double n = static_cast<double>(waypoints.size());
    const double scaled = n * p;
    const int last = static_cast<int>(waypoints.size()) - 1;
    // With two waypoints, p = 1 gives scaled = 2 although the last slice is 1. The clamp keeps i
    // inside the list, and f then comes out as 1, exactly the last waypoint.
    const int i = static_cast<int>(std::clamp(std::floor(scaled), 0.0, static_cast<double>(last)));
    const double f = std::clamp(scaled - i, 0.0, 1.0);
    // Slice 0 starts at the target's own position, the others at the waypoint before. With two
    // waypoints, p = 0.75 gives i = 1 and f = 0.5, halfway between them.
    const Point from = i == 0 ? base : waypoints[i - 1];
    const Point to = waypoints[i];
    return {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f};
}

}  // namespace tarvona
