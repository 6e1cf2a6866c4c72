/*
 * Runs one sport scene: the star, pendulums, mechanical range or duel. reset draws everything
 * random that is known beforehand, advance moves the clock and ends runs on time, and shoot
 * records hits and ends runs on the last target. Apart from the star, which is integrated step by
 * step, positions and exposure are computed from the run time whenever asked, so hit testing and
 * layout agree at any moment. Target state lives in hitTimes and pendulumRelease, which available,
 * targetAt and cleared read.
 */
#include "app/sport_scenes/sport_model.h"

#include <QPointF>
#include <QPolygonF>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "engine/core/checked_convert.h"

namespace tarvona {

namespace {

constexpr double pi = std::numbers::pi;
constexpr double effectLifetime = 1.0;
constexpr double demonstrationInterval = 0.7;
constexpr double demonstrationRestart = 3.0;
// Seconds added before the drawn delay, so a pendulum starts no sooner than this after its popper
// is hit.
constexpr double popperFallDelay = 0.45;
// The time limit and the rival's last hit count as reached within this, so that a
// clock that rounding leaves one step short still ends the run.
constexpr double endTolerance = 1e-9;
// Keeps the outline of a turntable seen edge-on from collapsing to zero width.
constexpr double smallestTurntable = 0.04;
constexpr double hittableExposure = 0.14;

// Pairs 0, 1 and 2 hang at 0.28, 0.50 and 0.72 of the width.
double pairX(int pair, Size size) { return (0.28 + 0.22 * pair) * size.width; }

// The number with one decimal and a decimal point: 1.0, 1.5.
std::string oneDecimal(double value) {
    char buffer[64];
    // to_chars ignores the locale, so the decimal sign stays a point; a number too long for the
    // buffer gives "0.0".
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
    return error == std::errc() ? std::string(buffer, end) : std::string("0.0");
}

}  // namespace

SportModel::SportModel(SportKind kind, SportModelOptions options, QObject* parent)
    : ArenaModel(parent),
      kind(kind),
      settings(std::move(options.settings)),
      random(options.seed ? *options.seed : SeededRandom::entropySeed()),
      adaptiveInterval(options.adaptiveInterval) {
    motion = true;
}

// Run -------------------------------------------------------------------------------

void SportModel::reset(const ArenaResetOptions& options) {
    starAngle = initialStarAngle;
    starSpin = 0;
    pendulumRelease.fill(std::nullopt);
    fallPaths.clear();
    outcome.reset();
    cycleOrder = settings.order;
    if (settings.randomOrder) {
        // Fisher–Yates from the end: each place swaps with itself or an earlier one, so the order
        // stays a permutation.
        for (std::size_t i = cycleOrder.size() - 1; i > 0; --i) std::swap(cycleOrder[i], cycleOrder[random.nextBelow(i + 1)]);
    }
    // The rival's schedule is drawn for every kind, so that every kind draws alike.
    rivalTimes.clear();
    double t = 0.5;
    for (int hit = 0; hit < 6; ++hit) {
        // Each gap varies by 15 % either way. Hard at speed 1 has gaps of about 0.55 to 0.75 s, so
        // the sixth hit falls between about 3.8 and 5 s.
        t += rivalInterval() * (0.85 + 0.3 * random.nextDouble());
        rivalTimes.push_back(t);
    }
    ArenaModel::reset(options);
}

void SportModel::advance(Size size, double dt) {
    // Written as !(dt > 0) so that NaN is turned away along with zero and negative steps.
    if (paused || !(dt > 0) || !std::isfinite(dt)) return;
    if (ready() && !finishedAt) {
        // No frame carries the run past its time limit or the rival's last hit.
        const double now = elapsed();
        // At 59.99 s of a 60 s limit, a frame of 0.016 s moves the run by only 0.01 s.
        double step = std::min(dt, std::max(0.0, settings.limit - now));
        if (kind == SportKind::duel && !rivalTimes.empty()) step = std::min(step, std::max(0.0, rivalTimes.back() - now));
        // The star turns by the same shortened step as the clock, so both stop at the same moment.
        if (kind == SportKind::texas && motion) turnStar(step);
        clock += step;
        pruneEffects();
        if (demonstration) shootDemonstration(size);
        // The demonstration's shot may just have cleared the last target; that outcome must not be
        // overwritten.
        if (!finishedAt) {
            // Tested before the time limit, so a rival who finishes exactly at the limit still
            // wins.
            if (kind == SportKind::duel && !rivalTimes.empty() && elapsed() >= rivalTimes.back() - endTolerance) {
                finishAt(rivalTimes.back(), "duel_loss");
            } else if (elapsed() >= settings.limit - endTolerance) {
                finishAt(settings.limit, "time_limit");
            }
        }
    } else {
        // The clock keeps running outside a run; after the end this lets a demonstration start
        // again once 3 s have passed.
        clock += dt;
        pruneEffects();
        if (demonstration && finishedAt && clock - *finishedAt > demonstrationRestart) reset({.demonstration = true});
    }
    notifyListeners();
}

void SportModel::turnStar(double step) {
    // Substeps last at most 1/120 s, so the swing depends little on the frame rate: a 0.016 s
    // frame is split into two of 0.008 s.
    const int substeps = std::max(1, clampTruncate<int>(std::ceil(120 * step)));
    const double h = step / substeps;
    for (int s = 0; s < substeps; ++s) {
        double torque = 0;
        int standing = 5;
        for (int plate = 0; plate < 5; ++plate) {
            if (hitTimes[plate]) {
                --standing;
            } else {
                // With y downwards, a growing angle turns clockwise on screen, so a plate right of
                // the hub pulls forwards and one on the left pulls back.
                torque += std::cos(starAngle + plate * 2 * pi / 5);
            }
        }
        // Five plates balance exactly; their rounded cosines would not quite cancel.
        if (standing == 5) torque = 0;
        // Fewer standing plates make the star lighter to turn: the divisor is 2.6 with four and
        // 1.25 with one. The 0.12 term is drag. The new spin is used for the angle at once, which
        // keeps the swing steadier than using the old one.
        starSpin += (torque * 3 * settings.speed / (standing * 0.45 + 0.8) - starSpin * 0.12) * h;
        starAngle += starSpin * h;
    }
}

void SportModel::shootDemonstration(Size size) {
    // Shot n is due at n times 0.7 s. If nothing can be hit then, it stays due and goes off on the
    // first frame with a target.
    if (elapsed() < static_cast<double>(shots.size() + 1) * demonstrationInterval) return;
    for (int i = 0; i < goalCount(); ++i) {
        const Point aim = center(i, size);
        // Asking targetAt skips targets that are down, hidden, behind a cover or overlapped by
        // another at their centre.
        if (targetAt(aim, size) == i) {
            shoot(aim, size, {.automatic = true});
            return;
        }
    }
}

void SportModel::finish(const std::string& outcomeKey) {
    outcome = outcomeKey;
    finishedAt = clock;
}

void SportModel::finishAt(double deadline, const std::string& outcomeKey) {
    // Sets the clock to the deadline itself, so the end time carries no rounding from the summed
    // frames.
    clock = clockAtRunTime(deadline);
    finish(outcomeKey);
}

// Shots -----------------------------------------------------------------------------

std::optional<int> SportModel::shoot(Point point, Size size, const ArenaShotOptions& options) {
    // A demonstration takes only automatic shots and a normal run only the others. The empty
    // result also stands for a miss, but only a miss is recorded.
    if (refusesShots() || options.automatic != demonstration || !std::isfinite(point.x) || !std::isfinite(point.y)) {
        return std::nullopt;
    }
    const std::optional<int> target = targetAt(point, size);
    ArenaShot shot = nextShot(target, options);
    shot.points = target ? 1 : 0;
    shots.push_back(std::move(shot));
    effects.push_back({clock, target.has_value(), point});
    if (target) {
        const int i = *target;
        const Point at = center(i, size);
        Point velocity;
        if (kind == SportKind::texas && motion) {
            // The plate leaves along the arm's path at the star's speed there.
            const Point d = at - hub(size);
            // The arm turned by a right angle, times the spin: a plate 100 pixels right of the hub
            // at 1 rad/s leaves downwards at 100 pixels per second.
            velocity = Point{-d.y, d.x} * starSpin;
        }
        fallPaths[i] = {at, velocity};
        hitTimes[static_cast<std::size_t>(i)] = clock;
        // Even indexes are poppers, and each releases the pendulum of its pair, the next odd
        // index. With the default delays that is 0.85 to 1.65 s after the hit.
        if (kind == SportKind::pendulum && i % 2 == 0) {
            const double delay = settings.delayMin + random.nextDouble() * (settings.delayMax - settings.delayMin);
            pendulumRelease[static_cast<std::size_t>(i / 2)] = elapsed() + popperFallDelay + delay;
        }
        // Must follow the entry in hitTimes above, or the last target would not be counted.
        if (cleared() == goalCount()) finish(kind == SportKind::duel ? "duel_win" : "targets_cleared");
    }
    notifyListeners();
    return target;
}

std::optional<int> SportModel::targetAt(Point point, Size size) const {
    if (refusesShots() || !std::isfinite(point.x) || !std::isfinite(point.y)) return std::nullopt;
    // Covers stand in front of everything: a point on one hits nothing, even when a pendulum is
    // behind it.
    if (kind == SportKind::pendulum) {
        for (int pair = 0; pair < pendulumPairs; ++pair) {
            if (cover(pair, size).containsClosed(point)) return std::nullopt;
        }
    }
    const QPointF at(point.x, point.y);
    // Where outlines overlap, the highest index that can be hit wins.
    for (int i = goalCount() - 1; i >= 0; --i) {
        if (available(i) && targetPath(i, size).contains(at)) return i;
    }
    return std::nullopt;
}

// Layout ------------------------------------------------------------------------------

Point SportModel::hub(Size size) const { return {0.52 * size.width, 0.54 * size.height}; }

double SportModel::arm(Size size) const { return std::min(0.22 * size.width, 0.205 * size.height); }

double SportModel::radius(Size size) const {
    return std::min(size.width, size.height) * 0.032 * targetScale * settings.size;
}

double SportModel::pendulumAngle(int pair) const {
    // Without motion the pendulums stand at a fixed angle to the side.
    if (!motion) return 0.58;
    const auto& release = pendulumRelease[static_cast<std::size_t>(pair)];
    double t = release ? elapsed() - *release : 0;
    // Before its release a pendulum hangs straight down, as the sine of zero is zero.
    if (t < 0) t = 0;
    // At speed 1 the first swing peaks after about 0.6 s at roughly 0.8 rad, and later swings
    // slowly die away. Speed quickens the swing but not the decay.
    return 0.82 * std::sin(2.6 * t * settings.speed) * std::exp(-0.045 * t);
}

Point SportModel::center(int index, Size size) const {
    const double w = size.width, h = size.height;
    switch (kind) {
        case SportKind::pendulum: {
            const int pair = index / 2;
            const double pivotX = pairX(pair, size);
            if (index % 2 == 0) return {pivotX - 0.09 * w, 0.67 * h};
            const double g = pendulumAngle(pair);
            // Both axes use the height, so the path is a true circle in any window shape. At rest
            // the centre lies at 0.58 of the height, behind the cover.
            return {pivotX + 0.23 * h * std::sin(g), 0.35 * h + 0.23 * h * std::cos(g)};
        }
        case SportKind::mechanical: {
            const int column = index % 3, row = index / 3;
            Point at{(0.24 + 0.25 * column) * w, (0.46 + 0.21 * row) * h};
            // The left column slides sideways; adding the index puts its two targets out of step.
            if (motion && column == 0) at.x += 0.07 * w * std::sin(elapsed() * settings.speed * 1.4 + index);
            // The right column sinks by a tenth of the height when hidden and rises with its
            // exposure.
            if (motion && column == 2) at.y += (1 - exposure(index)) * 0.1 * h;
            return at;
        }
        case SportKind::duel: return duelCenter(index, size, false);
        case SportKind::texas:
        case SportKind::sporting: break;
    }
    const double angle = starAngle + index * 2 * pi / 5;
    const double reach = arm(size);
    const Point centre = hub(size);
    return {centre.x + reach * std::cos(angle), centre.y + reach * std::sin(angle)};
}

Point SportModel::duelCenter(int index, Size size, bool rival) const {
    const int column = index % 3, row = index / 3;
    // The shooter's columns run from 0.14 to 0.35 of the width and the rival's from 0.62 to 0.83,
    // so the two sets stay apart.
    const double lane = rival ? 0.62 : 0.14;
    return {(lane + 0.105 * column) * size.width, (0.46 + 0.2 * row) * size.height};
}

Rect SportModel::cover(int pair, Size size) const {
    const double x = pairX(pair, size), y = 0.59 * size.height;
    const double halfWidth = 0.065 * size.width / 2, halfHeight = 0.22 * size.height / 2;
    return {x - halfWidth, y - halfHeight, x + halfWidth, y + halfHeight};
}

QPainterPath SportModel::targetPath(int index, Size size, bool rival) const {
    const Point c = kind == SportKind::duel ? duelCenter(index, size, rival) : center(index, size);
    const double r = radius(size);
    const QPointF at(c.x, c.y);
    QPainterPath path;
    if (kind == SportKind::pendulum && index % 2 == 0) {
        // A popper: a round head on a tapering body.
        QPainterPath head;
        head.addEllipse(at + QPointF(0, -0.65 * r), 0.65 * r, 0.65 * r);
        QPainterPath body;
        body.addPolygon(QPolygonF({at + QPointF(-0.4 * r, -0.3 * r), at + QPointF(0.4 * r, -0.3 * r),
                                   at + QPointF(0.65 * r, 1.3 * r), at + QPointF(-0.65 * r, 1.3 * r)}));
        body.closeSubpath();
        return head.united(body);
    }
    if (kind == SportKind::pendulum) {
        static constexpr QPointF octagon[] = {{-0.7, -1}, {0.7, -1}, {1, -0.65}, {1, 0.7},
                                              {0.6, 1},   {-0.6, 1}, {-1, 0.7},  {-1, -0.65}};
        QPolygonF polygon;
        for (const QPointF& corner : octagon) polygon << at + corner * r;
        path.addPolygon(polygon);
        path.closeSubpath();
        return path;
    }
    const bool turntable = kind == SportKind::mechanical && index % 3 == 1;
    // The middle column turns on its axis: exposure narrows the width while the height stays full.
    const double e = turntable ? std::max(exposure(index), smallestTurntable) : 1.0;
    path.addEllipse(at, r * e, r);
    return path;
}

double SportModel::exposure(int index) const {
    if (kind != SportKind::mechanical || !motion) return 1;
    const double window = settings.exposure;
    if (!(window > 0)) return 1;  // no cycle without a window: every target stays up
    const double now = elapsed();
    const double slot = std::floor(now / window);
    // A tiny window can make the quotient overflow to infinity, which has no slot.
    if (!std::isfinite(slot)) return 0;
    // The six slots repeat. With a 2.5 s window, 6 s lies in slot 2, one second in, so
    // cycleOrder[2] shows at sin(0.4 pi), about 0.95.
    const int exposed = cycleOrder[static_cast<std::size_t>(clampTruncate<int>(std::fmod(slot, 6.0)))];
    if (index != exposed) return 0;
    return std::clamp(std::sin(pi * std::fmod(now, window) / window), 0.0, 1.0);
}

bool SportModel::available(int index) const {
    if (index < 0 || index >= plateCount || hitTimes[static_cast<std::size_t>(index)]) return false;
    if (kind == SportKind::pendulum && index % 2 == 1) {
        const auto& release = pendulumRelease[static_cast<std::size_t>(index / 2)];
        // An unhit popper leaves the release empty, so its pendulum cannot be hit yet.
        return release && elapsed() >= *release;
    }
    if (kind == SportKind::mechanical) return exposure(index) > hittableExposure;
    // The duel's last plate counts only once the other five are down.
    if (kind == SportKind::duel && index == 5) {
        return std::all_of(hitTimes.begin(), hitTimes.begin() + 5, [](const auto& t) { return t.has_value(); });
    }
    return true;
}

// The rival -------------------------------------------------------------------------

double SportModel::rivalInterval() const {
    double interval;
    if (settings.difficulty == "easy") {
        interval = 2.2;
    } else if (settings.difficulty == "medium") {
        interval = 1.15;
    } else if (settings.difficulty == "hard") {
        interval = 0.65;
    } else {
        // Any word other than the three above lands here, "adaptive" included; a pace that is not
        // finite falls back to 1.1 s.
        interval = std::isfinite(adaptiveInterval) ? std::clamp(adaptiveInterval, 0.5, 2.5) : 1.1;
    }
    // Divided after the clamp, so speed 2 can bring an adaptive 0.5 s down to 0.25 s.
    return interval / settings.speed;
}

int SportModel::rivalHits() const {
    const double now = elapsed();
    // Read from the schedule drawn at reset, so no counter has to be kept in step with the clock.
    return static_cast<int>(std::count_if(rivalTimes.begin(), rivalTimes.end(), [now](double t) { return t <= now; }));
}

// Records and display -----------------------------------------------------------------

std::string SportModel::sceneName() const { return SportInfo::of(kind).displayName; }

std::string SportModel::scoringMode() const { return kind == SportKind::duel ? "duel" : "hit"; }

int SportModel::goalCount() const { return kind == SportKind::texas ? 5 : 6; }

int SportModel::cleared() const {
    const auto goal = static_cast<std::size_t>(goalCount());
    // Only the scene's own goals count; the star uses the first five entries.
    return static_cast<int>(
        std::count_if(hitTimes.begin(), hitTimes.begin() + goal, [](const auto& t) { return t.has_value(); }));
}

std::string SportModel::modeLabel() const {
    // Speed 1, size 1.5 and a target scale of 1 end in "tempo 1.0 / rozmiar 150%".
    return sceneName() + " / tempo " + oneDecimal(settings.speed) + " / rozmiar " +
           std::to_string(clampRound<int>(settings.size * targetScale * 100)) + "%";
}

ArenaSession SportModel::snapshot(const ArenaSnapshotOptions& options) const {
    ArenaSession::Fields fields = snapshotFields(options);
    fields.modeLabel = modeLabel();  // already carries the size
    fields.outcome = outcome;
    Json extra = settings.toJson();
    // Stored for every kind, since each run has a rival's schedule; the interval is the pace
    // before the random variation of the gaps.
    extra["rivalHits"] = rivalHits();
    extra["rivalInterval"] = rivalInterval();
    extra["targetScale"] = targetScale;
    fields.sessionSettings = std::move(extra);
    return ArenaSession(std::move(fields));
}

}  // namespace tarvona
