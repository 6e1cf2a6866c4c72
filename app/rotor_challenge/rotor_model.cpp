#include "app/rotor_challenge/rotor_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/checked_convert.h"

namespace tarvona {

namespace {

constexpr double sixth = std::numbers::pi / 3;
constexpr double plateRadius = 0.21;  // of the arm
constexpr double damping = 0.1;       // per second
constexpr double torqueGain = 1.6;
constexpr double demonstrationInterval = 1.1;
constexpr double demonstrationRestart = 3.0;
// The demonstration knocks opposite plates down in turn.
constexpr std::array<int, ArenaModel::plateCount> demonstrationOrder{0, 3, 1, 4, 2, 5};
// A frame's run time within this of a whole number of sub-steps takes that number:
// the clock's rounding must not add a sub-step.
constexpr double stepTolerance = 1e-9;
// The longest run time one frame integrates (a machine woken from sleep): the
// frame has come to rest long before, and the count of sub-steps stays bounded.
constexpr double longestBalancedFrame = 3600;

int platesHit(const std::array<std::optional<double>, ArenaModel::plateCount>& hitTimes) {
    return static_cast<int>(std::count_if(hitTimes.begin(), hitTimes.end(), [](const auto& t) { return t.has_value(); }));
}

}  // namespace

RotorModel::RotorModel(QObject* parent) : ArenaModel(parent) { motion = true; }

Point RotorModel::hub(Size size) { return {0.54 * size.width, 0.55 * size.height}; }

double RotorModel::arm(Size size) const { return std::min(0.22 * size.width, 0.205 * size.height) * targetScale; }

double RotorModel::groundY(Size size) { return 0.8 * size.height; }

Point RotorModel::center(int index, Size size) const {
    const double a = angle + index * sixth;
    const Point h = hub(size);
    const double reach = arm(size);
    return {h.x + reach * std::cos(a), h.y + reach * std::sin(a)};
}

double RotorModel::radius(Size size) const { return plateRadius * arm(size); }

int RotorModel::balanceSteps(double runTime) {
    const double span = std::min(runTime, longestBalancedFrame);
    return std::max(1, clampTruncate<int>(std::ceil(balanceRate * span - stepTolerance)));
}

std::string RotorModel::modeLabel() const { return motion ? "Obrót / zmienne wyważenie" : "Statyczne"; }

void RotorModel::reset(const ArenaResetOptions& options) {
    angle = startAngle;
    angularVelocity = startSpin;
    falls.fill(std::nullopt);
    ArenaModel::reset(options);
}

std::optional<int> RotorModel::targetAt(Point point, Size size) const {
    if (refusesShots()) return std::nullopt;
    const double reach = radius(size);
    for (int plate = plateCount - 1; plate >= 0; --plate) {
        if (hitTimes[plate]) continue;
        const Point c = center(plate, size);
        if (std::hypot(point.x - c.x, point.y - c.y) <= reach) return plate;
    }
    return std::nullopt;
}

std::optional<int> RotorModel::shoot(Point point, Size size, const ArenaShotOptions& options) {
    if (refusesShots() || options.automatic != demonstration) return std::nullopt;
    // A point that is not a place on the screen is no shot; nothing is recorded.
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return std::nullopt;
    if (const std::optional<int> plate = targetAt(point, size)) {
        const Point c = center(*plate, size);
        const Point h = hub(size);
        // In motion the plate leaves along the frame's turn.
        const Point velocity = motion ? Point{-(c.y - h.y), c.x - h.x} * angularVelocity : Point{};
        falls[*plate] = RotorFall{c, velocity};
    }
    return ArenaModel::shoot(point, size, options);
}

void RotorModel::balanceStep(double h) {
    double torque = 0;
    for (int plate = 0; plate < plateCount; ++plate) {
        if (!hitTimes[plate]) torque += std::cos(angle + plate * sixth);
    }
    const double inertia = (plateCount - platesHit(hitTimes)) * 0.5 + 0.9;
    angularVelocity += h * (torqueGain * torque / inertia - damping * angularVelocity);
    angle += h * angularVelocity;
}

void RotorModel::shootDemonstration(Size size) {
    if (!demonstration || !ready() || finishedAt) return;
    const int hit = platesHit(hitTimes);
    if (hit >= plateCount || elapsed() < (hit + 1) * demonstrationInterval) return;
    shoot(center(demonstrationOrder[hit], size), size, {.automatic = true});
}

void RotorModel::advance(Size size, double dt) {
    if (paused || !std::isfinite(dt) || dt <= 0) return;
    const double before = elapsed();
    clock += dt;
    const double runTime = elapsed() - before;
    if (motion && ready() && !finishedAt && runTime > 0) {
        const int steps = balanceSteps(runTime);
        const double h = std::min(runTime, longestBalancedFrame) / steps;
        for (int step = 0; step < steps; ++step) balanceStep(h);
    }
    pruneEffects();
    shootDemonstration(size);
    if (demonstration && finishedAt && clock - *finishedAt > demonstrationRestart) reset();
    notifyListeners();
}

}  // namespace tarvona
