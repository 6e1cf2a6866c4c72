/*
 * Runs the ring-target exercise from one clock. Apart from the exposure length, nothing about the
 * target's cycle is stored: phase, visibility and whether it can be hit are worked out from
 * elapsed() at each call. Drawing size enters only as an argument, and hit test and scoring both
 * use center and radius, so they must be given the same size. Demonstration shots made in advance
 * go through shoot like a user's, and the shot that fills the series sets finishedAt, from which
 * advance times the restart.
 */
#include "app/precision_lab/precision_model.h"

#include <algorithm>
#include <cmath>

#include "app/stage/core/target_geometry.h"
#include "engine/core/checked_convert.h"

namespace tarvona {

namespace {

constexpr double demonstrationInterval = 0.8;
constexpr double demonstrationRestart = 4.0;
// Shown fully from this visibility on.
constexpr double fullyShown = 0.999;

}  // namespace

void PrecisionModel::changeExposure(int delta) {
    exposure = std::clamp(exposure + delta, shortestExposure, longestExposure);
    notifyListeners();
}

// Since the phase is recomputed from the whole run time, changing the exposure mid-run can jump to
// another part of the cycle: at 11 s an exposure of 3 gives phase 1, an exposure of 4 gives phase
// 5.
double PrecisionModel::exposurePhase() const { return std::fmod(elapsed(), exposure + breakSeconds); }

double PrecisionModel::visibility() const {
    if (!motion) return 1;
    const double phase = exposurePhase();
    if (phase >= exposure) return 0;
    // The nearer end of the exposure decides. With an exposure of 3, phases 0.1 and 2.9 both give
    // 0.5, and everything from 0.2 to 2.8 is clamped to 1.
    return std::clamp(std::min(phase / fadeSeconds, (exposure - phase) / fadeSeconds), 0.0, 1.0);
}

bool PrecisionModel::exposed() const { return !motion || visibility() >= fullyShown; }

Point PrecisionModel::center(int, Size size) const {
    return {0.54 * size.width, (size.width >= 900 ? 0.55 : 0.52) * size.height};
}

double PrecisionModel::radius(Size size) const {
    const double k = size.width >= 900 ? 0.235 : 0.19;
    // The tighter of the two limits wins: 1000 x 600 gives min(220, 141) = 141 before the target
    // scale.
    return std::min(0.22 * size.width, k * size.height) * targetScale;
}

std::optional<int> PrecisionModel::targetAt(Point point, Size size) const {
    if (refusesShots() || !exposed()) return std::nullopt;
    const Point c = center(0, size);
    if (std::hypot(point.x - c.x, point.y - c.y) <= radius(size)) return 0;
    return std::nullopt;
}

std::optional<int> PrecisionModel::shoot(Point point, Size size, const ArenaShotOptions& options) {
    // During a demonstration only automatic shots pass, and outside it only the others.
    if (refusesShots() || options.automatic != demonstration) return std::nullopt;
    const Point c = center(0, size);
    const double r = radius(size);
    const Point offset{(point.x - c.x) / r, (point.y - c.y) / r};
    // A position that cannot be stored is no shot at all.
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) return std::nullopt;

    const std::optional<int> target = targetAt(point, size);
    ArenaShot shot = nextShot(target, options);
    shot.points = target ? TargetGeometry::ringScore(std::hypot(offset.x, offset.y)) : 0;
    // A shot fired while the target is not fully shown still counts as a miss in the series, but
    // without a position.
    if (exposed()) {
        shot.x = offset.x;
        shot.y = offset.y;
    }
    shots.push_back(std::move(shot));
    effects.push_back({clock, target.has_value(), point});
    if (static_cast<int>(shots.size()) >= seriesLength) finishedAt = clock;
    notifyListeners();
    return target;
}

void PrecisionModel::advance(Size size, double dt) {
    // Written as !(dt > 0) so that NaN is turned away along with zero and negative steps.
    if (paused || !(dt > 0) || !std::isfinite(dt)) return;
    clock += dt;
    pruneEffects();
    if (demonstration && !awaitSignal && ready() && !finishedAt && exposed()) {
        const double last = shots.empty() ? 0 : shots.back().time;
        if (elapsed() >= last + demonstrationInterval) {
            // A tight group a little right of and above the centre.
            const double n = static_cast<double>(shots.size());
            const Point c = center(0, size);
            const double r = radius(size);
            // The offsets keep each shot within about 0.22 radii of the centre, so it hits; n = 0
            // lands at (0.21, -0.04).
            shoot({c.x + r * (0.13 * std::cos(2.4 * n) + 0.08), c.y + r * (0.1 * std::sin(2.4 * n) - 0.04)}, size,
                  {.automatic = true});
        }
    }
    if (demonstration && finishedAt && clock - *finishedAt > demonstrationRestart) reset();
    notifyListeners();
}

int PrecisionModel::cleared() const {
    return static_cast<int>(std::count_if(shots.begin(), shots.end(), [](const ArenaShot& s) { return s.target.has_value(); }));
}

std::string PrecisionModel::modeLabel() const {
    if (!motion) return "Stała tarcza";
    return "Ekspozycja " + std::to_string(clampRound<int>(exposure)) + " s / przerwa 2 s";
}

std::string PrecisionModel::hudResult() const {
    int points = 0;
    for (const ArenaShot& shot : shots) points += shot.points.value_or(0);
    return std::to_string(points);
}

}  // namespace tarvona
