/*
 * Places six targets over time, shapes them and decides which one a shot hits. The index fixes a
 * target's role, and angle, facing and center derive its pose from that role, the motion flag and
 * motionTime, so no pose is stored between frames. outline joins the pose with the rise and fall
 * progress into corners in scene pixels, and targetAt tests shots against those same corners.
 */
#include "app/dynamic_sport/dynamic_model.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/stage/core/target_geometry.h"

namespace tarvona {

namespace {

constexpr std::array<Point, ArenaModel::plateCount> basePoints{
    {{0.19, 0.46}, {0.29, 0.64}, {0.46, 0.46}, {0.55, 0.64}, {0.72, 0.46}, {0.85, 0.64}}};

// Head and shoulders in units of the target height, x to the right, y down.
constexpr std::array<Point, 10> silhouette{{{-0.18, -0.5},
                                            {0.18, -0.5},
                                            {0.18, -0.3},
                                            {0.32, -0.2},
                                            {0.32, 0.36},
                                            {0.19, 0.5},
                                            {-0.19, 0.5},
                                            {-0.32, 0.36},
                                            {-0.32, -0.2},
                                            {-0.18, -0.3}}};

}  // namespace

DynamicSportModel::DynamicSportModel(QObject* parent) : ArenaModel(parent) { motion = true; }

DynamicSportModel::Role DynamicSportModel::role(int index) {
    if (index <= 1) return Role::turning;
    if (index <= 3) return Role::pendulum;
    return Role::carried;
}

Point DynamicSportModel::basePoint(int index) { return basePoints[std::clamp(index, 0, plateCount - 1)]; }

// While this is 0 the targets stand still, though with motion on not all in a neutral pose, since
// the index shifts each phase.
double DynamicSportModel::motionTime() const { return awaitSignal || !ready() ? 0 : elapsed(); }

double DynamicSportModel::angle(int index) const {
    if (!motion || role(index) != Role::pendulum) return 0;
    return 0.32 * std::sin(1.6 * motionTime() + index);
}

double DynamicSportModel::facing(int index) const {
    if (!motion || role(index) != Role::turning) return 1;
    // Maps the cosine from -1..1 to 0.22..1. The 1.8 radians per index keep the two targets out of
    // step: at time 0 target 0 shows its full width and target 1 about 0.52 of it.
    return 0.22 + 0.78 * (0.5 + 0.5 * std::cos(1.45 * motionTime() + 1.8 * index));
}

double DynamicSportModel::targetHeight(Size size) const {
    return std::min(0.19 * size.height, 0.14 * size.width) * targetScale;
}

Point DynamicSportModel::center(int index, Size size) const {
    const Point base = basePoint(index);
    double dx = 0, dy = 0;
    if (motion) {
        const double t = motionTime();
        switch (role(index)) {
            case Role::pendulum:
                // The same sine as in angle, so the sideways shift and the swing reach their
                // extremes together.
                dx = 0.048 * std::sin(1.6 * t + index);
                dy = 0.16 * (1 - std::cos(angle(index)));
                break;
            case Role::carried: dx = 0.065 * std::sin(1.3 * t + index); break;
            case Role::turning: break;
        }
    }
    return {size.width * (base.x + dx), size.height * (base.y + dy)};
}

Rect DynamicSportModel::cover(Size size) const {
    const double left = 0.777 * size.width, top = 0.35 * size.height;
    return {left, top, left + 0.033 * size.width, top + 0.43 * size.height};
}

std::vector<Point> DynamicSportModel::outline(int index, Size size) const {
    const double h = targetHeight(size);
    const double f = std::clamp(facing(index), 0.045, 1.0);
    const double down = fall(index);
    const double lift = (1 - reveal(index)) * h;
    const double a = angle(index);
    const double cosA = std::cos(a), sinA = std::sin(a);
    const Point c = center(index, size);
    std::vector<Point> corners;
    corners.reserve(silhouette.size());
    for (const Point p : silhouette) {
        // Width and height are squeezed in the target's own axes, before the turn by a. The rise
        // and fall offsets come after it, so they run straight down the scene even for a swung
        // target.
        const double across = p.x * h * f;
        const double q = p.y * h * (1 - 0.9 * down);  // a falling target shrinks to a tenth
        // With h = 100, a revealed, unswung target that has fallen fully lies 55 to 65 pixels
        // below its centre: 60 from the drop, give or take the 5 left of its half height.
        corners.push_back({c.x + across * cosA - q * sinA, c.y + across * sinA + q * cosA + lift + 0.6 * h * down});
    }
    return corners;
}

std::optional<int> DynamicSportModel::targetAt(Point point, Size size) const {
    if (refusesShots()) return std::nullopt;
    const Rect shield = cover(size);
    // The cover's left and top edges stop shots, its right and bottom edges do not.
    if (point.x >= shield.left && point.x < shield.right && point.y >= shield.top && point.y < shield.bottom) {
        return std::nullopt;
    }
    // Targets are painted from 0 upwards, so searching from the last finds the topmost where two
    // overlap. Hit or still rising targets are skipped and let the shot through to one behind.
    for (int index = plateCount - 1; index >= 0; --index) {
        if (hitTimes[index] || reveal(index) < 1) continue;
        if (TargetGeometry::polygon(outline(index, size)).fillContains(point)) return index;
    }
    return std::nullopt;
}

std::string DynamicSportModel::modeLabel() const { return motion ? "Sekwencja dynamiczna" : "Statyczne"; }

}  // namespace tarvona
