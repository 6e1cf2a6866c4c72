#pragma once

#include <optional>
#include <stdexcept>
#include <vector>

#include "app/stage/core/plane_geometry.h"
#include "engine/core/json.h"

namespace tarvona {

// A motion path that breaks a rule; its message is the user-visible text.
struct SceneTargetMotionFormatError : std::runtime_error {
    SceneTargetMotionFormatError() : std::runtime_error("Nieprawidłowa ścieżka ruchu celu.") {}
};

// The waypoint motion of one placed target during a run: after `delay` seconds it
// runs from the target's own position through the waypoints in equal time slices,
// once, in a loop, or there and back.
struct SceneTargetMotion {
    std::vector<Point> waypoints;  // 1..16 points in 0..1 of the stage
    double seconds = 1;                 // one pass to the last waypoint, 0.1..3600
    double delay = 0;                   // 0..86400 seconds after the run's start
    bool loop = false;
    bool pingPong = false;

    bool operator==(const SceneTargetMotion&) const = default;

    static SceneTargetMotion fromJson(const Json& value);  // throws SceneTargetMotionFormatError
    Json toJson() const;

    struct Changes {
        std::optional<std::vector<Point>> waypoints = std::nullopt;
        std::optional<double> seconds = std::nullopt;
        std::optional<double> delay = std::nullopt;
        std::optional<bool> loop = std::nullopt;
        std::optional<bool> pingPong = std::nullopt;
    };
    SceneTargetMotion copyWith(const Changes& changes) const;

    // Where a target whose own position is base stands t seconds after the run's start.
    Point positionAt(Point base, double t) const;
};

}  // namespace tarvona
